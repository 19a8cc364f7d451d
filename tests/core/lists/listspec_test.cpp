/*
 * Tests that a ListSpec's filter boxes become one SQL Condition, that runList over a seeded ledger
 * returns the selected rows headed by the column titles, and that footerTexts turns the row count
 * and sums into footer lines. ledgerList builds the spec, Ledger seeds four UList rows, and column
 * reads one titled column back as text for comparison.
 */
#include "db/database.h"
#include "lists/listspec.h"
#include "testdb.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

// A small ledger list: a period box, a kind box and a text box, an expression column, and a
// footer whose income sum reads empty as 0 while the expense sum stays empty.
ListSpec ledgerList()
{
    ListSpec l;
    l.source = "FROM UList WHERE (ID > 0)";
    l.orderBy = "ID DESC";
    // Each filter has a key, a title, a kind and a builder; the builder turns the ticked value
    // into an AND clause with ? placeholders and their bound values.
    l.filters = {
        {"theType", "日志类型", ListFilter::Kind::Choice, {},
         [](const FilterValue &v) { return Condition().add(" AND (theType = ?)", {v.text}); }},
        {"theDate", "营业日期", ListFilter::Kind::Period, {},
         [](const FilterValue &v) {
             return Condition().add(" AND (theDate BETWEEN ? AND ?)",
                                    {v.from.toString("yyyy-MM-dd"), v.to.toString("yyyy-MM-dd")});
         }},
        {"theNum", "单号", ListFilter::Kind::Text, {},
         [](const FilterValue &v) { return Condition().add(" AND (theNum" + LikeEscaped + ")", {containsPattern(v.text)}); }},
    };
    l.columns = {
        {"theDate", "营业日期"},
        {"theNum", "单号"},
        {"theIn", "收入金额", {}, 80, false, true},
        {"theOut", "支出金额", {}, 80, false, true},
        {"Net", "净额", "theIn - theOut", 80, false, true},
        {"ID", {}, {}, -1, true},
    };
    l.countLabel = "日志数量：";
    // The third flag makes an empty sum read as 0: with no rows, the income and net lines show 0
    // while the expense line ends bare.
    l.sums = {{"theIn", "收入合计：", true}, {"theOut", "支出合计："}, {"Net", "结余合计：", true}};
    return l;
}

struct Ledger {
    test::TestStore s;
    Ledger()
    {
        // Amounts are stored through Money::parse(...)->toDb(), so the sums are taken over exact
        // stored units. Ordered by ID DESC, the rows come back as XS3, CG1, XS2, XS1.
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

TEST(ListSpec, TickedBoxesSelectTheRowsAndTheFooterSumsThemExactly)
{
    Ledger f;
    const ListSpec list = ledgerList();
    const std::map<QString, FilterValue> march{{"theDate", FilterValue(QDate(2024, 3, 1), QDate(2024, 3, 31))}};
    struct Case {
        const char *name;
        std::map<QString, FilterValue> ticked;
        QStringList numbers;
        QStringList footer;
    };
    // Worked totals: all rows give income 0.1+0.2+7 = 7.3 and net 7.3-1.25 = 6.05. March drops
    // XS3, giving income 0.3 and net 0.3-1.25 = -0.95. Adding the sales kind also drops CG1,
    // giving expense 0 and net 0.3.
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
        EXPECT_EQ(column(r.rows, "单号"), c.numbers);
        EXPECT_EQ(footerTexts(list, r.rows.size(), r.sums), c.footer);
    }
}

// Clauses join in the order of the filter block, whatever order the boxes are named in.
TEST(ListSpec, ConditionFollowsTheFilterOrder)
{
    const ListSpec list = ledgerList();
    const Condition c = listCondition(
        list, {{"theNum", "9"}, {"theDate", FilterValue(QDate(2024, 1, 1), QDate(2024, 1, 2))}, {"theType", "x"},
               {"unknown", "ignored"}});
    // The unknown key matches no filter and adds nothing, and "9" is turned into %9% by
    // containsPattern.
    EXPECT_EQ(c.values, QVariantList({"x", "2024-01-01", "2024-01-02", "%9%"}));
}

// Rows come back headed by the titles, money columns in the general number form; the footer
// sums are taken over exact amounts, never floating point.
TEST(ListSpec, ColumnsAreHeadedByTheirTitlesAndMoneyShowsInGeneralForm)
{
    Ledger f;
    const ListResult r = runList(*f.s.db, ledgerList(), {});
    QStringList headings;
    for (const RowSet::Column &c : r.rows.columns)
        headings << c.name;
    // The ID column has no title, so it is headed by its field name.
    EXPECT_EQ(headings, QStringList({"营业日期", "单号", "收入金额", "支出金额", "净额", "ID"}));
    EXPECT_EQ(column(r.rows, "支出金额"), QStringList({"0", "1.25", "0", "0"}));
    // Net is computed for each row from theIn - theOut; for example, CG1 gives 0 - 1.25 = -1.25.
    EXPECT_EQ(column(r.rows, "净额"), QStringList({"7", "-1.25", "0.2", "0.1"}));
    ASSERT_TRUE(r.sums[0].has_value());
    EXPECT_EQ(*r.sums[0], *Money::parse("7.3"));
}
