/*
 * Tests the statistics of purchases, sales and sales returns, which group document lines by a
 * chosen item and sum quantity and amount per group. StatisticsStore adds a second goods item that
 * shares the name 螺丝, so grouping by name and grouping by code give different results. rows()
 * takes the purchase form, picks a grouping and turns the ticked boxes into a list condition
 * before running statisticsRows.
 */
#include "reportfixture.h"

#include "reports/statistics.h"

namespace qv::test {
namespace {

// The result as "item:qty:amount" lines.
QStringList lines(const RowSet &rows)
{
    QStringList out;
    // Column 0 is the group, column 1 the quantity, column 2 the amount.
    for (int i = 0; i < rows.size(); ++i)
        out << rows.text(i, 0) + u':' + rows.text(i, 1) + u':' + rows.text(i, 2);
    return out;
}

// The report store's purchases (a live one and a held one on 2024-01-31, a deleted one) and one
// more of a second goods item also named 螺丝, bought on 2024-02-05 by 掌柜.
struct StatisticsStore : ReportStore {
    StatisticsStore()
    {
        // LS03 shares its name with LS01, so grouping by name merges them (螺丝:5:57 = 4:50 + 1:7)
        // while grouping by code does not.
        other = addGoods(QStringLiteral("LS03"), u8("螺丝"), "7", "9");
        TradeDocument doc = document(DocKind::Purchase);
        doc.header.date = QDate(2024, 2, 5);
        doc.header.handler = u8("掌柜");
        doc.header.received = QStringLiteral("7");
        doc.lines = {line(1, other, "7", "1")};
        // The line's code is set to LS03 so that the code grouping shows it.
        doc.lines[0].code = QStringLiteral("LS03");
        saved(DocKind::Purchase, doc);
    }
    RowSet rows(const QString &grouping, const std::map<QString, FilterValue> &ticked = {})
    {
        const StatisticsForm &form = statisticsForm(DocKind::Purchase);
        return statisticsRows(*s.db, form, statisticsGrouping(form, grouping), listCondition(statisticsListDef(form), ticked));
    }
    // Id of the second goods item, set in the constructor.
    int other = 0;
};

TEST(Statistics, EachGroupingItemGivesItsGroupsAndSums)
{
    StatisticsStore st;
    // Totals are 8 units worth 66: the live and held purchases of 2024-01-31 (7 units, 59) plus
    // the 2024-02-05 one (1 unit, 7).
    const struct {
        const char *grouping;
        const char *column;
        QStringList expected;
    } cases[] = {
        // Held purchases count here; the deleted one does not.
        {"供应商", "供应商", {u8("甲商行:8:66")}},
        {"商品名称", "商品名称", {u8("螺丝:5:57"), u8("螺母:3:9")}},
        {"商品编码", "商品编码", {"LM02:3:9", "LS01:4:50", "LS03:1:7"}},
        {"单价", "单价", {"12.5:4:50", "3:3:9", "7:1:7"}},
        {"采购日期", "采购日期", {"2024-01-31:7:59", "2024-02-05:1:7"}},
        {"经手人", "经手人", {u8("店小二:7:59"), u8("掌柜:1:7")}},
        {"录入人", "录入人", {u8("系统管理员:8:66")}},
        {"仓库名称", "仓库名称", {u8("商品仓库:8:66")}},
        {"单位", "单位", {u8("个:8:66")}},
        // Anything else is the partner, named after it.
        {"颜色", "供应商", {u8("甲商行:8:66")}},
    };
    for (const auto &c : cases) {
        const RowSet rows = st.rows(u8(c.grouping));
        QStringList got = lines(rows);
        // Group order is not checked, so the result is sorted before comparing.
        got.sort();
        EXPECT_EQ(got, c.expected) << c.grouping;
        // The first heading follows the grouping; an unknown item takes the partner's caption.
        EXPECT_EQ(rows.columns[0].name, u8(c.column)) << c.grouping;
        EXPECT_EQ(rows.columns[1].name, u8("数量"));
    }
}

TEST(Statistics, ConditionBoxesNarrowTheLines)
{
    StatisticsStore st;
    // The period 2024-02-01 to 2024-02-05 keeps only the LS03 purchase. In the last case two boxes
    // combine, and unit 个 with code LS leaves both screw items.
    const struct {
        const char *name;
        std::map<QString, FilterValue> ticked;
        QStringList expected;
    } cases[] = {
        {"period", {{QStringLiteral("myDate"), FilterValue(QDate(2024, 2, 1), QDate(2024, 2, 5))}}, {"LS03:1:7"}},
        {"goods name", {{QStringLiteral("goods"), u8("螺母")}}, {"LM02:3:9"}},
        {"handler", {{QStringLiteral("UName"), u8("掌柜")}}, {"LS03:1:7"}},
        {"partner", {{QStringLiteral("partner"), u8("乙")}}, {}},
        // Typed text is taken literally, apostrophes and wildcards included.
        {"code", {{QStringLiteral("code"), QStringLiteral("S0_")}}, {}},
        {"code", {{QStringLiteral("code"), QStringLiteral("'")}}, {}},
        {"unit", {{QStringLiteral("theUnit"), u8("个")}, {QStringLiteral("code"), QStringLiteral("LS")}},
         {"LS01:4:50", "LS03:1:7"}},
    };
    for (const auto &c : cases) {
        QStringList got = lines(st.rows(u8("商品编码"), c.ticked));
        got.sort();
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(Statistics, MembersDifferInTablesAndCaptions)
{
    StatisticsStore st;
    const StatisticsForm &sales = statisticsForm(DocKind::Sales);
    // The sales form has no 录入人 item, unlike the purchase form.
    EXPECT_EQ(statisticsGroupings(sales).mid(0, 3), (QStringList{u8("客户名称"), u8("销售日期"), u8("单号")}));
    EXPECT_FALSE(statisticsGroupings(sales).contains(u8("录入人")));
    // Sales: the held issue of 1 March counts, unlike in the daily report.
    QStringList got = lines(statisticsRows(*st.s.db, sales, statisticsGrouping(sales, u8("销售日期"))));
    // Three sales of 3.5 units worth 24.5 each, one per date, with the held one of 2024-03-01
    // included.
    EXPECT_EQ(got, (QStringList{"2023-12-31:3.5:24.5", "2024-02-29:3.5:24.5", "2024-03-01:3.5:24.5"}));
    const ExportLayout x = statisticsExport(sales, u8("销售日期"));
    EXPECT_EQ(x.titleSuffix, u8("销售出库统计表"));
    EXPECT_EQ(x.columns[0].heading, u8("销售日期"));
    // The sales export is expected in portrait.
    EXPECT_FALSE(x.landscape);
    // Sales returns read their lines from UXS_O_List. The single return of 2024-03-01 gives 3.5
    // units worth 29.5 for 甲商行.
    EXPECT_EQ(statisticsForm(DocKind::SalesReturn).lines, QStringLiteral("UXS_O_List"));
    EXPECT_EQ(lines(statisticsRows(*st.s.db, statisticsForm(DocKind::SalesReturn),
                                   statisticsGrouping(statisticsForm(DocKind::SalesReturn), u8("客户名称")))),
              QStringList{u8("甲商行:3.5:29.5")});
}

} // namespace
} // namespace qv::test
