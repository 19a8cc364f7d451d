#include "db/database.h"
#include "lists/listdef.h"
#include "trade/details.h"
#include "trade/management.h"
#include "masterdata/categories.h"
#include "masterdata/goods.h"
#include "masterdata/namelists.h"
#include "masterdata/partners.h"
#include "masterdata/sqlparts.h"
#include "testdb.h"

#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// A small ledger list: a period box, a kind box and a text box, an expression column, and a
// footer whose income sum reads empty as 0 while the expense sum stays empty.
ListDef ledgerList()
{
    ListDef l;
    l.windowClass = "TestLedger";
    l.source = "FROM UList WHERE (ID > 0)";
    l.orderBy = "ID DESC";
    l.filters = {
        equalsChoiceFilter("日志类型", "theType", {}),
        periodFilter("营业日期", "theDate"),
        containsFilter("单号", "theNum"),
    };
    l.columns = {
        {"theDate", "营业日期"},
        {"theNum", "单号"},
        {"theIn", "收入金额", {}, 80, false, true},
        {"theOut", "支出金额", {}, 80, false, true},
        {"Net", "净额", "theIn - theOut", 80, false, true},
        hiddenColumn("ID"),
    };
    l.countLabel = "日志数量：";
    l.sums = {{"theIn", "收入合计：", true}, {"theOut", "支出合计："}, {"Net", "结余合计：", true}};
    ExportLayout x;
    x.titleSuffix = "资金流动日志表";
    x.columns = {{"营业日期", 10, "theDate", true}, {"单号", 12, "theNum"}, {"收入金额", 12, "theIn"},
                 {"支出金额", 12, "theOut"}};
    x.totals = {{"收入金额", "theIn"}, {"支出金额", "theOut"}};
    l.exportLayout = x;
    return l;
}

struct Ledger {
    test::TestStore s;
    Ledger()
    {
        s.skipBookCheck("money-log rows without their documents: the fixture shows a list, not postings");
        const char *rows[][5] = {{"2024-03-01", "销售收款", "XS1", "0.1", "0"},
                                 {"2024-03-02", "销售收款", "XS2", "0.2", "0"},
                                 {"2024-03-02", "采购付款", "CG1", "0", "1.25"},
                                 {"2024-04-01", "销售收款", "XS3", "7", "0"}};
        for (auto &r : rows)
            s.db->exec("INSERT INTO UList (theDate, theType, theNum, theIn, theOut) VALUES (?, ?, ?, ?, ?)",
                       {QString(r[0]), QString::fromUtf8(r[1]), QString(r[2]), Money::parse(r[3])->toDb(),
                        Money::parse(r[4])->toDb()});
    }
};

QStringList column(const RowSet &rows, const QString &name)
{
    QStringList out;
    for (int r = 0; r < rows.size(); ++r)
        out << rows.text(r, name);
    return out;
}

} // namespace

TEST(ListDef, TickedBoxesSelectTheRowsAndTheFooterSumsThemExactly)
{
    Ledger f;
    const ListDef list = ledgerList();
    const std::map<QString, FilterValue> march{{"theDate", FilterValue(QDate(2024, 3, 1), QDate(2024, 3, 31))}};
    struct Case {
        const char *name;
        std::map<QString, FilterValue> ticked;
        QStringList numbers;
        QStringList footer;
    };
    const Case cases[] = {
        {"nothing ticked", {}, {"XS3", "CG1", "XS2", "XS1"},
         {"日志数量：4", "收入合计：7.3", "支出合计：1.25", "结余合计：6.05"}},
        {"a period", march, {"CG1", "XS2", "XS1"}, {"日志数量：3", "收入合计：0.3", "支出合计：1.25", "结余合计：-0.95"}},
        {"a period and a kind",
         {{"theDate", march.at("theDate")}, {"theType", "销售收款"}},
         {"XS2", "XS1"},
         {"日志数量：2", "收入合计：0.3", "支出合计：0", "结余合计：0.3"}},
        {"a number typed with a wildcard", {{"theNum", "_S"}}, {}, {"日志数量：0", "收入合计：0", "支出合计：", "结余合计：0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ListResult r = runList(*f.s.db, list, listCondition(list, c.ticked));
        EXPECT_EQ(column(r.rows, "theNum"), c.numbers);
        EXPECT_EQ(footerTexts(list, r.rows.size(), r.sums), c.footer);
    }
}

// Clauses join in the order of the filter block, whatever order the boxes are named in.
TEST(ListDef, ConditionFollowsTheFilterOrder)
{
    const ListDef list = ledgerList();
    const Condition c = listCondition(
        list, {{"theNum", "9"}, {"theDate", FilterValue(QDate(2024, 1, 1), QDate(2024, 1, 2))}, {"theType", "x"},
               {"unknown", "ignored"}});
    EXPECT_EQ(c.values, QVariantList({"x", "2024-01-01", "2024-01-02", "%9%"}));
}

// Rows come back headed by the titles, money columns in the general number form; the footer
// sums are taken over exact amounts, never floating point.
TEST(ListDef, ColumnsAreHeadedByTheirTitlesAndMoneyShowsInGeneralForm)
{
    Ledger f;
    const ListResult r = runList(*f.s.db, ledgerList(), {});
    QStringList headings;
    for (const RowSet::Column &c : r.rows.columns)
        headings << c.name;
    EXPECT_EQ(headings, QStringList({"营业日期", "单号", "收入金额", "支出金额", "净额", "ID"}));
    EXPECT_EQ(column(r.rows, "theOut"), QStringList({"0", "1.25", "0", "0"}));
    EXPECT_EQ(column(r.rows, "Net"), QStringList({"7", "-1.25", "0.2", "0.1"}));
    ASSERT_TRUE(r.sums[0].has_value());
    EXPECT_EQ(*r.sums[0], *Money::parse("7.3"));
}

// A descriptor's parts refer to one another by field and caption; a slip there would leave an
// export column empty or a double click dead without any error, so every list is checked.
TEST(ListDef, EveryListsPartsReferToWhatTheListHas)
{
    test::TestStore s;
    s.session.options.StockAlertOn = true;
    std::vector<ListDef> lists = {goodsListDef(s.session.options), partnerListDef(), categoryListDef(),
                                   ledgerList()};
    for (const NameListKind *k : {&wareList(), &staffList(), &accountList()})
        lists.push_back(k->list);
    for (DocKind kind : {DocKind::Sales, DocKind::Purchase, DocKind::PurchaseReturn, DocKind::SalesReturn})
    {
        lists.push_back(managementListDef(kind));
        lists.push_back(detailListDef(kind));
    }
    for (const ListDef &l : lists) {
        SCOPED_TRACE(l.windowClass.toStdString());
        QSet<QString> keys;
        for (const ListFilter &f : l.filters) {
            EXPECT_FALSE(keys.contains(f.key)) << f.key.toStdString();
            keys.insert(f.key);
        }
        for (const FooterSum &sum : l.sums)
            EXPECT_GE(l.columnIndex(sum.field), 0) << sum.field.toStdString();
        if (l.hideSwitch)
            for (const QString &field : l.hideSwitch->fields)
                EXPECT_GE(l.columnIndex(field), 0) << field.toStdString();
        if (!l.doubleClickItem.isEmpty())
            EXPECT_TRUE(l.menuItems.contains(l.doubleClickItem));
        if (l.exportLayout) {
            QStringList headings;
            for (const ExportColumn &c : l.exportLayout->columns) {
                EXPECT_GE(l.columnIndex(c.source), 0) << c.source.toStdString();
                headings << c.heading;
            }
            for (const auto &[heading, field] : l.exportLayout->totals) {
                EXPECT_TRUE(headings.contains(heading)) << heading.toStdString();
                EXPECT_TRUE(std::any_of(l.sums.begin(), l.sums.end(), [&](const FooterSum &f) { return f.field == field; }));
            }
        }
        // The statement runs as described on a fresh book.
        EXPECT_EQ(int(runList(*s.db, l).rows.columns.size()), int(l.columns.size()));
    }
}

// A window shows a long list's first rows at once and reads the rest in batches: batch by
// batch it gets the same rows and the same sums as the list read whole. A write on the
// connection while the list is still open leaves the list as it stood when it was asked for.
TEST(ListDef, AListReadInBatchesIsTheListReadWholeAndAWriteWaitsForIt)
{
    Ledger f;
    const ListDef list = ledgerList();
    const ListResult whole = runList(*f.s.db, list);

    ListReading reading(*f.s.db, list);
    RowSet shown = reading.readMore(1);
    EXPECT_EQ(column(shown, "theNum"), QStringList{"XS3"});
    EXPECT_FALSE(reading.done());
    // A receipt written while the list is being read: the reading finishes first.
    f.s.db->exec("INSERT INTO UList (theDate, theType, theNum, theIn, theOut) VALUES ('2024-04-02', '销售收款', 'XS4', ?, 0)",
                 {Money::parse("5")->toDb()});
    while (!reading.done()) {
        RowSet batch = reading.readMore(2);
        shown.rows.insert(shown.rows.end(), batch.rows.begin(), batch.rows.end());
    }
    EXPECT_EQ(column(shown, "theNum"), column(whole.rows, "theNum"));
    EXPECT_EQ(footerTexts(list, reading.rowsRead(), reading.sums()), footerTexts(list, whole.rows.size(), whole.sums));
    EXPECT_EQ(runList(*f.s.db, list).rows.size(), 5);

    // A transaction too waits for an open reading, and a reading left unfinished is let go.
    {
        ListReading unfinished(*f.s.db, list);
        unfinished.readMore(1);
        Transaction t(*f.s.db);
        f.s.db->exec("DELETE FROM UList WHERE theNum = 'XS4'");
        t.commit();
        EXPECT_EQ(unfinished.readMore(10).size(), 4);
        EXPECT_TRUE(unfinished.done());
    }
    ListReading abandoned(*f.s.db, list);
    abandoned.readMore(1);
}
