/*
 * Builds the list definitions of the stock documents from one shape per list, filling in each
 * member's words and warehouse columns. wordsOf gives a member's captions, window classes, export
 * suffixes and print item. addWarehouses adds either the source and target or the one warehouse,
 * by the member's twoWarehouses flag. exportOf turns a list's sums into export totals, so a list's
 * sums must be set before its export layout is built. stockLines runs the lines definition with
 * the document number bound to its one placeholder.
 */
#include "stock/stocklists.h"

#include "app/login.h"
#include "lists/listfilters.h"
#include "services/numbering.h"
#include "stock/stockkinds.h"

namespace qv {

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

// The words in which the members' lists differ.
struct Words {
    // Each field is a UTF-8 literal that u8 turns into a QString where it is used; an empty
    // literal marks a list or column the member does not have.
    const char *management, *managementClass, *detail, *detailClass;
    const char *date;        // the date column and its filter box: "调拨日期"
    const char *count;       // "调拨数量："
    const char *detailCount; // "调拨明细数量："
    const char *exportSuffix, *detailExportSuffix;
    const char *print;       // "打印商品调拨单 &P"; empty for none
    const char *sourceTitle, *targetTitle; // the two warehouses; the one warehouse is "仓库名称"
};

Words wordsOf(DocKind kind)
{
    switch (kind) {
    case DocKind::Transfer:
        return {"商品调拨管理", "TfrmDB_M", "商品调拨明细", "TfrmDB_MX", "调拨日期", "调拨数量：", "调拨明细数量：",
                "商品调拨表", "商品调拨明细表", "打印商品调拨单 &P", "调出仓库", "调入仓库"};
    case DocKind::Loss:
        return {"商品报损管理", "TfrmBS_M", "商品报损明细", "TfrmBS_MX", "报损日期", "报损数量：", "报损明细数量：",
                "商品报损表", "商品报损明细表", "打印商品报损单 &P", "", ""};
    case DocKind::Surplus:
        return {"商品报溢管理", "TfrmBY_M", "商品报溢明细", "TfrmBY_MX", "报溢日期", "报溢数量：", "报溢明细数量：",
                "商品报溢表", "商品报溢明细表", "打印商品报溢单 &P", "", ""};
    // The assembly takes the default branch: its detail words are empty, as it has no detail list,
    // and its two warehouses are the goods-out and goods-in ones.
    default:
        return {"商品拆装管理", "TfrmCZ_M", "", "", "拆装日期", "拆装数量：", "", "商品拆装表", "", "打印商品拆装单 &P",
                "出库仓库", "入库仓库"};
    }
}

ListFilter wareFilter(const char *caption, const char *key, const char *column)
{
    // A filter box choosing among DBComWare's entries and matching the column exactly, stored
    // under key.
    return keyed(equalsChoiceFilter(u8(caption), QString::fromLatin1(column), &DBComWare), key);
}

// The header's warehouse columns and their filter boxes: source and target, or the one.
void addWarehouses(const StockMember &m, const Words &w, std::vector<ListColumn> &columns,
                   std::vector<ListFilter> &filters)
{
    // Filters follow the columns' order: a transfer or assembly gets DName before WName, and a
    // loss or surplus gets only WName under the fixed heading.
    if (m.twoWarehouses) {
        columns.push_back(listColumn("DName", w.sourceTitle, QStringLiteral("H.DName"), 80));
        columns.push_back(listColumn("WName", w.targetTitle, QStringLiteral("H.WName"), 80));
        filters.push_back(wareFilter(w.sourceTitle, "DName", "H.DName"));
        filters.push_back(wareFilter(w.targetTitle, "WName", "H.WName"));
    } else {
        columns.push_back(listColumn("WName", "仓库名称", QStringLiteral("H.WName"), 80));
        filters.push_back(wareFilter("仓库名称", "WName", "H.WName"));
    }
}

// The export sheets: each heading with its width and the field it reads; "text" keeps a value
// as text in the sheet.
struct Sheet {
    const char *heading;
    int width;
    const char *field;
    bool text = false;
};

ExportLayout exportOf(const ListDef &l, const char *suffix, std::initializer_list<Sheet> columns, bool centreSerial)
{
    ExportLayout x;
    x.titleSuffix = u8(suffix);
    for (const Sheet &c : columns)
        x.columns.push_back({u8(c.heading), c.width, QString::fromLatin1(c.field), c.text});
    // Each footer sum becomes an export total headed by its column's title, so columnIndex must
    // find the field among the list's columns. The management lists set no sums, so their exports
    // carry no totals.
    for (const FooterSum &s : l.sums)
        x.totals.push_back({l.columns[size_t(l.columnIndex(s.field))].title, s.field});
    x.centreSerial = centreSerial;
    return x;
}

ExportLayout managementExport(DocKind kind, const ListDef &l, const Words &w)
{
    switch (kind) {
    case DocKind::Transfer:
        return exportOf(l, w.exportSuffix,
                        {{"调拨日期", 10, "myDate"}, {"单号", 12, "theNum"}, {"调出仓库", 12, "DName"},
                         {"调入仓库", 12, "WName"}, {"经手人", 12, "UName"}, {"录入人", 12, "IName"},
                         {"备注", 42, "Remark"}},
                        false);
    // Loss and surplus share one sheet whose date heading comes from the words and is written as
    // text.
    case DocKind::Loss:
    case DocKind::Surplus:
        // Only the loss list leaves its serial numbers where they fall.
        return exportOf(l, w.exportSuffix,
                        {{w.date, 10, "myDate", true}, {"单号", 12, "theNum"}, {"仓库名称", 12, "WName"},
                         {"经手人", 12, "UName"}, {"录入人", 12, "IName"}, {"备注", 54, "Remark"}},
                        kind == DocKind::Surplus);
    default:
        // The assembly sheet repeats the transfer's columns under its own warehouse headings, with
        // serial numbers centred.
        return exportOf(l, w.exportSuffix,
                        {{"拆装日期", 10, "myDate"}, {"单号", 12, "theNum"}, {"出库仓库", 12, "DName"},
                         {"入库仓库", 12, "WName"}, {"经手人", 12, "UName"}, {"录入人", 12, "IName"},
                         {"备注", 42, "Remark"}},
                        true);
    }
}

ExportLayout detailExport(DocKind kind, const ListDef &l, const Words &w)
{
    if (kind == DocKind::Transfer) {
        // The transfer's detail sheet has two warehouse columns and no 录入人, matching its detail
        // list's columns, with narrower widths.
        ExportLayout x = exportOf(l, w.detailExportSuffix,
                        {{"调拨日期", 8, "myDate"}, {"单号", 10, "theNum"}, {"调出仓库", 8, "DName"},
                         {"调入仓库", 8, "WName"}, {"商品编码", 10, "code", true}, {"商品名称", 14, "goods"},
                         {"规格型号", 6, "theStand"}, {"单位", 6, "theUnit"}, {"单价", 6, "thePrice"},
                         {"数量", 6, "theCount"}, {"金额", 8, "theSum"}, {"经手人", 8, "UName"}, {"备注", 8, "Remark"}},
                        false);
        x.centreTotalsLabel = false; // "合计" stands where the serial numbers do
        return x;
    }
    // Loss and surplus share this sheet; only the width of the quantity column differs, 8 for a
    // surplus and 6 for a loss.
    return exportOf(l, w.detailExportSuffix,
                    {{w.date, 10, "myDate", true}, {"单号", 12, "theNum"}, {"仓库名称", 12, "WName"},
                     {"商品编码", 12, "code", true}, {"商品名称", 22, "goods"}, {"规格型号", 8, "theStand"},
                     {"单位", 6, "theUnit"}, {"单价", 6, "thePrice"},
                     {"数量", kind == DocKind::Surplus ? 8 : 6, "theCount"}, {"金额", 8, "theSum"},
                     {"经手人", 8, "UName"}, {"录入人", 8, "IName"}, {"备注", 8, "Remark"}},
                    true);
}

const ListFilter &handlerFilter()
{
    // Built once in a function-local static and handed out by reference to every list that adds
    // it.
    static const ListFilter f = keyed(equalsChoiceFilter(u8("经  手  人"), QStringLiteral("H.UName"), &DBComStaff), "UName");
    return f;
}

const ListFilter &userFilter()
{
    static const ListFilter f = keyed(equalsChoiceFilter(u8("录  入  人"), QStringLiteral("H.IName"), &DBComUser), "IName");
    return f;
}

} // namespace

QString stockPrintItem(DocKind kind) { return u8(wordsOf(kind).print); }

ListDef stockManagementListDef(DocKind kind)
{
    const StockMember &m = stockMember(kind);
    const Words w = wordsOf(kind);
    ListDef l;
    l.windowClass = u8(w.managementClass);
    l.caption = u8(w.management);
    // Only headers not marked deleted are listed; a delete marks theDel rather than removing the
    // row.
    l.source = QStringLiteral("FROM %1 H WHERE (H.theDel = '否')").arg(m.def().header);
    // Descending ID puts the newest document first.
    l.orderBy = QStringLiteral("H.ID DESC");
    l.filters.push_back(keyed(periodFilter(u8(w.date), QStringLiteral("H.myDate")), "myDate"));
    l.columns.push_back(listColumn("myDate", w.date, QStringLiteral("H.myDate")));
    l.columns.push_back(listColumn("theNum", "单号", QStringLiteral("H.theNum"), 110));
    // The warehouse columns go between 单号 and 经手人, and their filter boxes between the date filter
    // and the handler filter.
    addWarehouses(m, w, l.columns, l.filters);
    l.filters.push_back(handlerFilter());
    l.filters.push_back(userFilter());
    l.filters.push_back(keyed(containsFilter(u8("备        注"), QStringLiteral("H.Remark")), "Remark"));
    l.columns.push_back(listColumn("UName", "经手人", QStringLiteral("H.UName"), 80));
    l.columns.push_back(listColumn("IName", "录入人", QStringLiteral("H.IName"), 80));
    l.columns.push_back(listColumn("Remark", "备注", QStringLiteral("H.Remark"), 160));
    // The ID column carries H.ID, one of the two key fields a window reads from the selected row.
    l.columns.push_back({QStringLiteral("ID"), QStringLiteral("ID"), QStringLiteral("H.ID"), -1, true, false});
    l.countLabel = u8(w.count);
    // No sums are set on this list, so exportOf gives the management export no totals.
    l.exportLayout = managementExport(kind, l, w);
    // The print item is added only when the words carry one, and always ahead of the delete item.
    if (*w.print)
        l.menuItems << u8(w.print);
    l.menuItems << StockItem::Delete;
    return l;
}

ListDef stockLinesDef(DocKind kind, int grid)
{
    const StockMember &m = stockMember(kind);
    QString table;
    // The table is that of the last side posting the requested grid; a transfer's two sides both
    // post grid 0, so the second side's table is used. A grid that no side posts leaves the table
    // empty.
    for (const StockSide &s : m.sides)
        if (s.grid == grid)
            table = s.side.table;
    // A member with one grid gets the plain heading; an assembly's grid 0 is the goods out and
    // grid 1 the goods in.
    const char *name = m.grids() == 1 ? "商品名称" : grid == 0 ? "出库商品名称" : "入库商品名称";
    ListDef l;
    l.source = QStringLiteral("FROM %1 L INNER JOIN SShop S ON L.SID = S.ID WHERE (L.theNum = ?)").arg(table);
    // Lines are ordered by theBH, with ID breaking ties.
    l.orderBy = QStringLiteral("L.theBH, L.ID");
    l.columns = {listColumn("theNum", "单号", QStringLiteral("L.theNum"), 110),
                 listColumn("code", "商品编码", QStringLiteral("S.theNum"), 100),
                 listColumn("theName", name, QStringLiteral("S.theName"), 160),
                 listColumn("theStand", "规格型号", QStringLiteral("S.theStand"), 80),
                 listColumn("theUnit", "单位", QStringLiteral("S.theUnit"), 40),
                 listColumn("theCount", "数量", QStringLiteral("L.theCount"), 60, true),
                 listColumn("thePrice", "单价", QStringLiteral("L.thePrice"), 60, true),
                 listColumn("theSum", "金额", QStringLiteral("L.theSum"), 80, true),
                 listColumn("Remark", "备注", QStringLiteral("L.Remark"), 100),
                 {QStringLiteral("SID"), QStringLiteral("SID"), QStringLiteral("L.SID"), -1, true, false}};
    return l;
}

RowSet stockLines(Database &db, DocKind kind, const QString &number, int grid)
{
    // The condition adds no clause and only binds the number to the ? in the source's WHERE.
    return runList(db, stockLinesDef(kind, grid), Condition().add(QString(), {number})).rows;
}

ListDef stockDetailListDef(DocKind kind)
{
    const StockMember &m = stockMember(kind);
    const Words w = wordsOf(kind);
    ListDef l;
    l.windowClass = u8(w.detailClass);
    l.caption = u8(w.detail);
    // Each line joins its header by number and its goods by SID; lines of deleted headers are left
    // out.
    l.source = QStringLiteral("FROM %1 L INNER JOIN %2 H ON L.theNum = H.theNum INNER JOIN SShop S ON L.SID = S.ID "
                              "WHERE (H.theDel = '否')")
                   .arg(m.def().lineTable, m.def().header);
    // Descending line ID lists the newest line first.
    l.orderBy = QStringLiteral("L.ID DESC");
    l.filters.push_back(keyed(periodFilter(u8(w.date), QStringLiteral("H.myDate")), "myDate"));
    l.filters.push_back(nameOrPinyinFilterOn(u8("商品名称"), QStringLiteral("goods"), QStringLiteral("S")));
    l.columns.push_back(listColumn("myDate", w.date, QStringLiteral("H.myDate")));
    l.columns.push_back(listColumn("theNum", "单号", QStringLiteral("H.theNum"), 110));
    addWarehouses(m, w, l.columns, l.filters);
    l.filters.push_back(handlerFilter());
    // The transfer's detail has neither the user's column nor its filter.
    if (!m.twoWarehouses)
        l.filters.push_back(userFilter());
    // The goods, price, quantity, sum and handler columns follow the warehouse columns; the user
    // column comes only for a one-warehouse member.
    l.columns.insert(l.columns.end(),
                     {listColumn("code", "商品编码", QStringLiteral("S.theNum"), 100),
                      listColumn("goods", "商品名称", QStringLiteral("S.theName"), 180),
                      listColumn("theStand", "规格型号", QStringLiteral("S.theStand"), 80),
                      listColumn("theUnit", "单位", QStringLiteral("S.theUnit"), 40),
                      listColumn("thePrice", "单价", QStringLiteral("L.thePrice"), 60, true),
                      listColumn("theCount", "数量", QStringLiteral("L.theCount"), 60, true),
                      listColumn("theSum", "金额", QStringLiteral("L.theSum"), 80, true),
                      listColumn("UName", "经手人", QStringLiteral("H.UName"), 80)});
    if (!m.twoWarehouses)
        l.columns.push_back(listColumn("IName", "录入人", QStringLiteral("H.IName"), 80));
    l.columns.push_back(listColumn("Remark", "备注", QStringLiteral("L.Remark"), 100));
    l.countLabel = u8(w.detailCount);
    // The sums must be in place before detailExport, which turns them into the export's totals.
    l.sums = {{QStringLiteral("theCount"), QStringLiteral("数量合计：")}, {QStringLiteral("theSum"), QStringLiteral("金额合计：")}};
    l.exportLayout = detailExport(kind, l, w);
    return l;
}

} // namespace qv
