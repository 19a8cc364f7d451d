/*
 * Tests the lists that show stock documents, using transfers saved through the stock fixture. For
 * each kind they check the management list's order and filters, the lower grid of one document's
 * lines, and the detail list with its footer totals. They also check each kind's captions, menu
 * items and export layout. column reads a field by the list definition's column index, so lists
 * are checked by field name rather than by position.
 */
#include "stockfixture.h"

#include "stock/stocklists.h"

using namespace qv;
using test::money;
using test::StockStore;

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

// The rows must come from a query built on def, since the index is taken from def and not from the
// rows.
QStringList column(const RowSet &rows, const QString &field, const ListDef &def)
{
    QStringList out;
    const int c = def.columnIndex(field);
    for (int r = 0; r < rows.size(); ++r)
        out << rows.rows[size_t(r)][c].toString();
    return out;
}

} // namespace

// The management list shows live documents newest first, filtered in the boxes' order; the
// lower grid the lines of one document; deleted documents are gone from both lists.
TEST(StockLists, ManagementListFiltersAndLines)
{
    StockStore t;
    // The first and third transfers use the default, 商品仓库 to 二号库; the second runs the other way
    // with a single screw.
    const QString first = t.saved(DocKind::Transfer, t.document(DocKind::Transfer)).number;
    StockDocument other = t.document(DocKind::Transfer);
    other.header.source = t.second;
    other.header.warehouse = t.main;
    other.lines = {t.line(1, t.screws, "4", "1")};
    t.s.session.options.AllowNegative = true;
    const QString second = t.saved(DocKind::Transfer, other).number;
    const QString third = t.saved(DocKind::Transfer, t.document(DocKind::Transfer)).number;

    const ListDef def = stockManagementListDef(DocKind::Transfer);
    EXPECT_EQ(def.windowClass, QStringLiteral("TfrmDB_M"));
    EXPECT_EQ(def.caption, u8("商品调拨管理"));
    ListResult all = runList(*t.s.db, def);
    // Newest first puts the three numbers in reverse order of saving.
    EXPECT_EQ(column(all.rows, "theNum", def), QStringList({third, second, first}));
    EXPECT_EQ(footerTexts(def, all.rows.size(), all.sums), QStringList({u8("调拨数量：3")}));

    // Ticked in any order, the clauses join in the boxes' order.
    const Condition where = listCondition(def, {{"WName", FilterValue(t.main)},
                                                {"myDate", FilterValue(QDate(2024, 3, 1), QDate(2024, 3, 31))},
                                                {"DName", FilterValue(t.second)}});
    // The values follow the boxes' order: the date range, then DName, then WName, though WName was
    // ticked first. Only the second transfer goes from 二号库 into 商品仓库.
    EXPECT_EQ(where.values, QVariantList({"2024-03-01", "2024-03-31", t.second, t.main}));
    EXPECT_EQ(column(runList(*t.s.db, def, where).rows, "theNum", def), QStringList({second}));
    // Text with an apostrophe or a wildcard is taken as it is.
    EXPECT_EQ(runList(*t.s.db, def, listCondition(def, {{"Remark", FilterValue("它's")}})).rows.size(), 3);
    EXPECT_EQ(runList(*t.s.db, def, listCondition(def, {{"Remark", FilterValue("%")}})).rows.size(), 0);

    const RowSet lines = stockLines(*t.s.db, DocKind::Transfer, first);
    const ListDef linesDef = stockLinesDef(DocKind::Transfer);
    // The document listed nuts on row 5 before screws on row 2; the grid shows them by row, so
    // screws come first and the nuts' 1.5 × 1.2 = 1.8 is at index 1.
    EXPECT_EQ(column(lines, "code", linesDef), QStringList({"LS01", "LM02"}));
    EXPECT_EQ(Money::fromDb(lines.rows[1][size_t(linesDef.columnIndex("theSum"))]), money("1.8"));

    // Once the third is deleted, three lines remain: two from the first and one screw from the
    // second. Quantities are 1.5 + 2 + 1 = 4.5 and amounts 1.8 + 8 + 4 = 13.8.
    ASSERT_TRUE(deleteStockDocument(*t.s.db, t.s.session, DocKind::Transfer, third, BelowZeroConsent::NotGiven).ok());
    EXPECT_EQ(column(runList(*t.s.db, def).rows, "theNum", def), QStringList({second, first}));
    const ListDef detail = stockDetailListDef(DocKind::Transfer);
    const ListResult d = runList(*t.s.db, detail);
    EXPECT_EQ(d.rows.size(), 3);
    EXPECT_EQ(footerTexts(detail, d.rows.size(), d.sums),
              QStringList({u8("调拨明细数量：3"), u8("数量合计：4.5"), u8("金额合计：13.8")}));
}

// Each member's lists carry its own words, columns and export layout; the assembly's lower
// grids name the goods out and in; an empty detail query shows its totals with nothing after.
TEST(StockLists, EachMemberHasItsWordsAndExportLayout)
{
    struct Case {
        DocKind kind;
        const char *date, *suffix, *detailSuffix;
        QStringList management, detail; // export headings after 序号
        QStringList items;
    };
    // The assembly has no detail list, so its detail suffix and headings are left empty.
    const Case cases[] = {
        {DocKind::Transfer, "调拨日期", "商品调拨表", "商品调拨明细表",
         {"调拨日期", "单号", "调出仓库", "调入仓库", "经手人", "录入人", "备注"},
         {"调拨日期", "单号", "调出仓库", "调入仓库", "商品编码", "商品名称", "规格型号", "单位", "单价", "数量", "金额",
          "经手人", "备注"},
         {"打印商品调拨单 &P", "删除 &D"}},
        {DocKind::Loss, "报损日期", "商品报损表", "商品报损明细表",
         {"报损日期", "单号", "仓库名称", "经手人", "录入人", "备注"},
         {"报损日期", "单号", "仓库名称", "商品编码", "商品名称", "规格型号", "单位", "单价", "数量", "金额", "经手人",
          "录入人", "备注"},
         {"打印商品报损单 &P", "删除 &D"}},
        {DocKind::Surplus, "报溢日期", "商品报溢表", "商品报溢明细表",
         {"报溢日期", "单号", "仓库名称", "经手人", "录入人", "备注"},
         {"报溢日期", "单号", "仓库名称", "商品编码", "商品名称", "规格型号", "单位", "单价", "数量", "金额", "经手人",
          "录入人", "备注"},
         {"打印商品报溢单 &P", "删除 &D"}},
        {DocKind::Assembly, "拆装日期", "商品拆装表", "", {"拆装日期", "单号", "出库仓库", "入库仓库", "经手人", "录入人", "备注"},
         {}, {"打印商品拆装单 &P", "删除 &D"}},
    };
    StockStore t;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.suffix);
        const ListDef m = stockManagementListDef(c.kind);
        ASSERT_TRUE(m.exportLayout);
        EXPECT_EQ(m.exportLayout->titleSuffix, u8(c.suffix));
        QStringList headings;
        for (const ExportColumn &x : m.exportLayout->columns)
            headings << x.heading;
        EXPECT_EQ(headings, c.management);
        // Every column the sheet reads is a column of the list.
        for (const ExportColumn &x : m.exportLayout->columns)
            EXPECT_GE(m.columnIndex(x.source), 0) << x.source.toStdString();
        // Only loss and surplus give their last column a width of 54; the others use 42.
        EXPECT_EQ(m.exportLayout->columns.back().width, c.kind == DocKind::Loss || c.kind == DocKind::Surplus ? 54 : 42);
        EXPECT_EQ(m.exportLayout->centreSerial, c.kind == DocKind::Surplus || c.kind == DocKind::Assembly);
        EXPECT_EQ(m.menuItems, c.items);
        EXPECT_EQ(m.filters.front().caption, u8(c.date));
        // An assembly has two lower grids, index 0 for the goods out and 1 for the goods in, and
        // no detail list, so the rest of the loop is skipped.
        if (c.kind == DocKind::Assembly) {
            EXPECT_EQ(stockLinesDef(c.kind, 0).columns[2].title, u8("出库商品名称"));
            EXPECT_EQ(stockLinesDef(c.kind, 1).columns[2].title, u8("入库商品名称"));
            continue;
        }
        const ListDef d = stockDetailListDef(c.kind);
        EXPECT_EQ(d.exportLayout->titleSuffix, u8(c.detailSuffix));
        headings.clear();
        for (const ExportColumn &x : d.exportLayout->columns)
            headings << x.heading;
        EXPECT_EQ(headings, c.detail);
        for (const ExportColumn &x : d.exportLayout->columns)
            EXPECT_GE(d.columnIndex(x.source), 0) << x.source.toStdString();
        EXPECT_EQ(d.exportLayout->totals.size(), 2u);
        // No document of these kinds is saved in this store, so the query is empty. mid(1) drops
        // the count text, and each total caption is left with nothing after it.
        const ListResult empty = runList(*t.s.db, d);
        EXPECT_EQ(footerTexts(d, 0, empty.sums).mid(1), QStringList({u8("数量合计："), u8("金额合计：")}));
    }
}
