/*
 * Checks the export layouts of the movement list, the money flow log, the three period reports and
 * a purchase-return statistics form. Each layout is flattened into one described string and
 * compared with the expected sheet, together with the flags that switch parts of the sheet on or
 * off.
 */
#include "reports/ledgerlists.h"
#include "reports/periodreport.h"
#include "reports/statistics.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

// A sheet as the shop describes it: heading and width, † for text, widths left out as 0.
QString described(const ExportLayout &x)
{
    // The serial column is added here rather than read from the layout, so every description
    // starts with it at width 4.
    QStringList parts{u8("序号 4")};
    for (const ExportColumn &c : x.columns)
        parts << c.heading + QLatin1Char(' ') + QString::number(c.width) + (c.asText ? u8("†") : QString());
    return parts.join(u8(" · "));
}

} // namespace

TEST(ReportLayouts, EachReportIsLaidOutAsItsSheet)
{
    const ExportLayout movements = *movementListDef().exportLayout;
    EXPECT_EQ(movements.titleSuffix, u8("商品流动表"));
    EXPECT_EQ(described(movements), u8("序号 4 · 营业日期 8 · 录入人 12 · 仓库名称 12 · 操作事件 12 · 单号 12 · 入库数量 12 · "
                                       "出库数量 12 · 单价 12 · 库存数量 12"));
    EXPECT_TRUE(movements.goodsBlock && movements.nothingWhenEmpty && movements.softwareFooter);
    EXPECT_FALSE(movements.centreSerial);

    const ListDef flow = moneyFlowListDef();
    EXPECT_EQ(flow.exportLayout->titleSuffix, u8("资金流动日志表"));
    EXPECT_EQ(described(*flow.exportLayout), u8("序号 4 · 营业日期 10† · 日志类型 30 · 单号 12 · 收入金额 12 · 支出金额 12 · "
                                                "收付款方式 12 · 收付款人 12 · 录入人 12"));
    ASSERT_TRUE(flow.exportLayout->balance);
    EXPECT_FALSE(flow.exportLayout->centreTotalsLabel);
    EXPECT_FALSE(flow.exportLayout->softwareFooter);

    // All three period reports share these thirty value columns, each exported without a width;
    // only the date heading and its text flag differ.
    const QString reportColumns = u8(" · 采购合计 0 · 采购实付 0 · 采购应付 0 · 采购数量 0 · 采购单 0 · 采退合计 0 · 采退实收 0 · "
                                     "采退应收 0 · 采退数量 0 · 采退单 0 · 付款金额 0 · 付款单 0 · 销售合计 0 · 销售实收 0 · "
                                     "销售应收 0 · 销售数量 0 · 销售单 0 · 销退合计 0 · 销退实付 0 · 销退应付 0 · 销退数量 0 · "
                                     "销退单 0 · 收款金额 0 · 收款单 0 · 报损合计 0 · 报损数量 0 · 报损单 0 · 报溢合计 0 · "
                                     "报溢数量 0 · 报溢单 0");
    // Of the three date columns, only the month is exported as text.
    const struct {
        ReportPeriod period;
        const char *title, *date;
    } reports[] = {{ReportPeriod::Day, "日报表", "序号 4 · 日期 8"},
                   {ReportPeriod::Month, "月报表", "序号 4 · 月份 8†"},
                   {ReportPeriod::Year, "年报表", "序号 4 · 年份 8"}};
    for (const auto &r : reports) {
        const ListDef l = periodReportListDef(r.period);
        EXPECT_EQ(l.exportLayout->titleSuffix, u8(r.title));
        EXPECT_EQ(described(*l.exportLayout), u8(r.date) + reportColumns);
        EXPECT_TRUE(l.exportLayout->totals.empty());
        // The grid: 日期 80 wide, every other column 60; counts are whole numbers.
        EXPECT_EQ(l.columns[0].width, 80);
        EXPECT_EQ(l.columns[5].width, 60);
        EXPECT_FALSE(l.columns[5].money);
        EXPECT_TRUE(l.columns[4].money);
    }

    const StatisticsForm &f = statisticsForm(DocKind::PurchaseReturn);
    // The chosen grouping's caption becomes the first heading, and the quantity and amount columns
    // follow it.
    EXPECT_EQ(described(statisticsExport(f, u8("单价"))), u8("序号 4 · 单价 20 · 数量 8 · 金额 8"));
    EXPECT_EQ(statisticsExport(f, u8("单价")).titleSuffix, u8("采购退货统计表"));
}
