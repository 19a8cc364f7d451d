/*
 * Checks every list's export layout against a hand-written table of how its printed sheet must
 * look. Each Sheet row pairs a window class with the ListDef its descriptor function builds, then
 * gives the expected title, columns, totals headings and flags. Rows that share a shape are
 * written once with placeholders and filled in by sheet(). described() renders a layout in the
 * same notation, so a single string comparison checks heading, width, text mark and column order
 * together. The flags record only where a sheet leaves the layout's usual settings.
 */
#include "app/session.h"
#include "masterdata/goods.h"
#include "masterdata/partners.h"
#include "reports/ledgerlists.h"
#include "reports/periodreport.h"
#include "reports/statistics.h"
#include "settlement/balances.h"
#include "settlement/docsettlement.h"
#include "settlement/moneydocs.h"
#include "stock/stocklists.h"
#include "stock/stockquery.h"
#include "trade/details.h"
#include "trade/management.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// What a sheet does besides its columns, as the shop's table notes it.
enum Flag : unsigned {
    // The loop turns each flag into one expected layout setting, so a row with no flags expects
    // landscape, centred serials, a centred total label and the footer without the software
    // wording.
    SoftwareFooter = 1,   // "Qorvan进销存软件" in the footer
    Portrait = 2,         // orientation left at the default
    SerialNotCentred = 4, // serial numbers where they fall
    TotalNotCentred = 8,  // "合计" where it falls
};

// The sheets as the shop prints them, written the way the shop describes them: heading and
// width in character units (0: the sheet's default), † for a column kept as text.
struct Sheet {
    // Compared with the descriptor's windowClass, so it also catches a row paired with the wrong
    // descriptor function.
    const char *window;
    // Built by the list's own descriptor function; the test reads only its windowClass, sums,
    // columnIndex and exportLayout.
    ListDef list;
    // Expected value of the layout's titleSuffix, which the exporter writes after the caller's
    // part of the title.
    const char *title;
    // Must equal described() of the layout exactly, including the leading serial column and the "
    // · " separators.
    QString columns;
    const char *totals; // headings of the "合计" row, space separated
    // A bitwise OR of Flag values; 0 means the sheet keeps all the default settings.
    unsigned flags = 0;
};

// The literals in this file are UTF-8 source text, so they are read with fromUtf8 and not as
// Latin-1.
QString u8(const char *s) { return QString::fromUtf8(s); }

// The layout's columns never include the serial column, because the exporter adds it itself, so
// "序号 4" is put first by hand. Each column then renders as heading, width and a † for asText. For
// example {商品编码, 16, asText} gives "商品编码 16†", and a width of 0 gives "0", which is how the table
// marks a default width.
QString described(const ExportLayout &x)
{
    QStringList parts{u8("序号 4")};
    for (const ExportColumn &c : x.columns)
        parts << c.heading + QLatin1Char(' ') + QString::number(c.width) + (c.asText ? u8("†") : QString());
    return parts.join(u8(" · "));
}

// A family's sheet with its members' words put in ("%1", "%2" …).
QString sheet(const char *shape, std::initializer_list<const char *> words)
{
    // QString::arg replaces every occurrence of the lowest-numbered placeholder, so the words fill
    // %1, %2 … in order and a repeated placeholder is filled everywhere. For example, money with
    // {"付款", "供应商"} gives 付款日期, 付款金额 and 付款方式 from the three %1, and 供应商 from %2.
    QString s = u8(shape);
    for (const char *w : words)
        s = s.arg(u8(w));
    return s;
}

} // namespace

// Every list's "Excel", read from its descriptor, against the shop's table of sheets: title,
// headings, widths, text marks, the "合计" row, orientation, footer and alignment.
TEST(ExportLayouts, EveryListIsLaidOutAsItsSheet)
{
    // %1 date heading, %2 partner heading, %3 and %4 the settled and outstanding amount headings,
    // and %5 the width of 备注: "10" for purchases and sales, "16" for the two return kinds.
    const char *trade = "序号 4 · %1 10† · 单号 12 · %2 18 · 联系人 12 · 联系电话 12 · 地址 18 · 合计金额 10 · %3 10 · "
                        "%4 8 · 仓库名称 8 · 经手人 8 · 录入人 8 · 备注 %5";
    // %3 is the heading of the specification column, which is 规格 for purchases and purchase
    // returns and 规格型号 for sales returns.
    const char *tradeLines = "序号 4 · %1 10† · 单号 12 · %2 18 · 联系人 12 · 联系电话 12 · 地址 18 · 商品编码 12† · "
                             "商品名称 18 · %3 12 · 单位 8 · 单价 8 · 数量 8 · 金额 8 · 仓库名称 8 · 经手人 8 · 录入人 8 · 备注 8";
    // %3 is a prefix used four times, so "收款" yields 收款日期, 收款金额, 收款方式 and 收款人 in one substitution.
    const char *settled = "序号 4 · %1 10† · 单号 12 · %2 18 · 联系人 12 · 联系电话 12 · 地址 18 · 仓库名称 8 · 经手人 8 · "
                          "录入人 8 · %3日期 8† · %3金额 8 · %3方式 8 · %3人 8 · 备注 8";
    // %1 is used three times, as the prefix of the date, amount and method headings.
    const char *money = "序号 4 · %1日期 10 · 单号 12 · %2 30 · %1金额 10 · %1方式 10 · 经手人 10 · 录入人 10 · 备注 20";
    // %1 is the heading of the last column, the balance side: 应收金额 or 应付金额.
    const char *balance = "序号 4 · 单位名称 30 · 联系人 12 · 联系电话 20 · 地址 20 · 备注 22 · %1 8";
    // %1 prefixes the date heading (报损 or 报溢); only the date is kept as text.
    const char *lossOrSurplus = "序号 4 · %1日期 10† · 单号 12 · 仓库名称 12 · 经手人 12 · 录入人 12 · 备注 54";
    // %2 is the width of 数量: "6" for the loss sheet and "8" for the surplus sheet.
    const char *lossOrSurplusLines = "序号 4 · %1日期 10† · 单号 12 · 仓库名称 12 · 商品编码 12† · 商品名称 22 · "
                                     "规格型号 8 · 单位 6 · 单价 6 · 数量 %2 · 金额 8 · 经手人 8 · 录入人 8 · 备注 8";
    // One row per partner with its summed quantity and amount; %1 is the partner heading.
    const char *statistics = "序号 4 · %1 20 · 数量 8 · 金额 8";
    // Starts with the separator so it can be appended after each report's two leading columns; all
    // thirty headings carry width 0, the sheet default.
    const QString report = u8(" · 采购合计 0 · 采购实付 0 · 采购应付 0 · 采购数量 0 · 采购单 0 · 采退合计 0 · 采退实收 0 · "
                              "采退应收 0 · 采退数量 0 · 采退单 0 · 付款金额 0 · 付款单 0 · 销售合计 0 · 销售实收 0 · "
                              "销售应收 0 · 销售数量 0 · 销售单 0 · 销退合计 0 · 销退实付 0 · 销退应付 0 · 销退数量 0 · "
                              "销退单 0 · 收款金额 0 · 收款单 0 · 报损合计 0 · 报损数量 0 · 报损单 0 · 报溢合计 0 · "
                              "报溢数量 0 · 报溢单 0");
    // Each row: window class, descriptor, title, columns, totals headings in order, and flags
    // (default 0).
    const Sheet sheets[] = {
        {"TfrmShop_M", goodsListDef(StoreOptions{}), "商品表",
         u8("序号 4 · 商品编码 16† · 商品分类 12 · 商品名称 30 · 规格型号 12 · 单位 6 · 采购单价 8 · 销售单价 8 · 备注 14 · 状态 4"),
         "", SoftwareFooter},
        {"TfrmUnits_M", partnerListDef(), "往来单位表",
         u8("序号 4 · 单位类型 10 · 单位名称 30 · 联系人 12 · 联系电话 20 · 地址 20 · 备注 14 · 状态 6"), ""},
        {"TfrmKC", stockQueryListDef(StoreOptions{}), "商品库存表",
         u8("序号 4 · 仓库名称 8 · 商品编码 12† · 商品分类 10 · 商品名称 26 · 规格型号 10 · 单位 6 · 库存数量 8 · 成本单价 6 · "
            "金额 8 · 供应商 10 · 备注 6"),
         "库存数量 金额", SoftwareFooter},
        {"TfrmSList", movementListDef(), "商品流动表",
         u8("序号 4 · 营业日期 8 · 录入人 12 · 仓库名称 12 · 操作事件 12 · 单号 12 · 入库数量 12 · 出库数量 12 · 单价 12 · "
            "库存数量 12"),
         "", SoftwareFooter | SerialNotCentred},
        {"TfrmList", moneyFlowListDef(), "资金流动日志表",
         u8("序号 4 · 营业日期 10† · 日志类型 30 · 单号 12 · 收入金额 12 · 支出金额 12 · 收付款方式 12 · 收付款人 12 · 录入人 12"),
         "", TotalNotCentred},
        {"TfrmBB_D", periodReportListDef(ReportPeriod::Day), "日报表", u8("序号 4 · 日期 8") + report, ""},
        {"TfrmBB_M", periodReportListDef(ReportPeriod::Month), "月报表", u8("序号 4 · 月份 8†") + report, ""},
        {"TfrmBB_Y", periodReportListDef(ReportPeriod::Year), "年报表", u8("序号 4 · 年份 8") + report, ""},
        {"TfrmBB_CG", statisticsListDef(statisticsForm(DocKind::Purchase)), "采购入库统计表", sheet(statistics, {"供应商"}),
         "", Portrait},
        {"TfrmBB_CT", statisticsListDef(statisticsForm(DocKind::PurchaseReturn)), "采购退货统计表",
         sheet(statistics, {"供应商"}), "", Portrait},
        {"TfrmBB_XS", statisticsListDef(statisticsForm(DocKind::Sales)), "销售出库统计表", sheet(statistics, {"客户名称"}),
         "", Portrait},
        {"TfrmBB_XT", statisticsListDef(statisticsForm(DocKind::SalesReturn)), "销售退货统计表",
         sheet(statistics, {"客户名称"}), "", Portrait},
        {"TfrmJH_M", managementListDef(DocKind::Purchase), "采购入库表",
         sheet(trade, {"采购日期", "供应商", "付款金额", "应付金额", "10"}), "合计金额 付款金额 应付金额"},
        {"TfrmXS_M", managementListDef(DocKind::Sales), "销售表",
         sheet(trade, {"销售日期", "客户名称", "收款金额", "应收金额", "10"}), "合计金额 收款金额 应收金额"},
        {"TfrmCG_O_M", managementListDef(DocKind::PurchaseReturn), "采购退货表",
         sheet(trade, {"退货日期", "供应商", "收款金额", "应收金额", "16"}), "合计金额 收款金额 应收金额"},
        {"TfrmXS_O_M", managementListDef(DocKind::SalesReturn), "销售退货表",
         sheet(trade, {"退货日期", "客户名称", "付款金额", "应付金额", "16"}), "合计金额 付款金额 应付金额"},
        {"TfrmJH_MX", detailListDef(DocKind::Purchase), "采购入库明细表", sheet(tradeLines, {"采购日期", "供应商", "规格"}),
         "数量 金额"},
        {"TfrmCG_O_MX", detailListDef(DocKind::PurchaseReturn), "采购退货明细表",
         sheet(tradeLines, {"退货日期", "供应商", "规格"}), "数量 金额"},
        {"TfrmXS_O_MX", detailListDef(DocKind::SalesReturn), "销售退货明细表",
         sheet(tradeLines, {"退货日期", "客户名称", "规格型号"}), "数量 金额"},
        {"TfrmXS_MX", detailListDef(DocKind::Sales), "销售出库明细表",
         u8("序号 4 · 销售日期 10† · 单号 12 · 客户名称 16 · 联系人 12 · 联系电话 12 · 地址 16 · 商品编码 12† · 商品名称 18 · "
            "规格型号 8 · 单位 6 · 销售单价 6 · 折扣 4 · 数量 6 · 金额 8 · 成本 6 · 利润 6 · 仓库名称 8 · 经手人 8 · 录入人 8 · 备注 8"),
         "数量 金额 成本 利润"},
        {"TfrmXS_SKQ", settlementQueryDef(DocKind::Sales), "销售出库收款表", sheet(settled, {"销售日期", "客户名称", "收款"}),
         "收款金额"},
        {"TfrmJH_FKQ", settlementQueryDef(DocKind::Purchase), "采购入库付款表", sheet(settled, {"采购日期", "供应商", "付款"}),
         "付款金额"},
        {"TfrmXS_O_FKQ", settlementQueryDef(DocKind::SalesReturn), "销售退货付款表",
         sheet(settled, {"退货日期", "客户名称", "付款"}), "付款金额"},
        {"TfrmCG_O_SKQ", settlementQueryDef(DocKind::PurchaseReturn), "采购退货收款表",
         sheet(settled, {"退货日期", "供应商", "收款"}), "收款金额"},
        {"TfrmFK_M1", moneyListDef(DocKind::Payment), "付款表", sheet(money, {"付款", "供应商"}), "付款金额"},
        {"TfrmSK_M1", moneyListDef(DocKind::Receipt), "收款表", sheet(money, {"收款", "客户名称"}), "收款金额"},
        {"TfrmUnits_YS", balanceListDef(BalanceSide::Receivable), "应收表", sheet(balance, {"应收金额"}), "应收金额"},
        {"TfrmUnits_YF", balanceListDef(BalanceSide::Payable), "应付表", sheet(balance, {"应付金额"}), "应付金额"},
        {"TfrmDB_M", stockManagementListDef(DocKind::Transfer), "商品调拨表",
         u8("序号 4 · 调拨日期 10 · 单号 12 · 调出仓库 12 · 调入仓库 12 · 经手人 12 · 录入人 12 · 备注 42"), "",
         SerialNotCentred},
        {"TfrmDB_MX", stockDetailListDef(DocKind::Transfer), "商品调拨明细表",
         u8("序号 4 · 调拨日期 8 · 单号 10 · 调出仓库 8 · 调入仓库 8 · 商品编码 10† · 商品名称 14 · 规格型号 6 · 单位 6 · "
            "单价 6 · 数量 6 · 金额 8 · 经手人 8 · 备注 8"),
         "数量 金额", SerialNotCentred | TotalNotCentred},
        {"TfrmBS_M", stockManagementListDef(DocKind::Loss), "商品报损表", sheet(lossOrSurplus, {"报损"}), "",
         SerialNotCentred},
        {"TfrmBS_MX", stockDetailListDef(DocKind::Loss), "商品报损明细表", sheet(lossOrSurplusLines, {"报损", "6"}),
         "数量 金额"},
        {"TfrmBY_M", stockManagementListDef(DocKind::Surplus), "商品报溢表", sheet(lossOrSurplus, {"报溢"}), ""},
        {"TfrmBY_MX", stockDetailListDef(DocKind::Surplus), "商品报溢明细表", sheet(lossOrSurplusLines, {"报溢", "8"}),
         "数量 金额"},
        {"TfrmCZ_M", stockManagementListDef(DocKind::Assembly), "商品拆装表",
         u8("序号 4 · 拆装日期 10 · 单号 12 · 出库仓库 12 · 入库仓库 12 · 经手人 12 · 录入人 12 · 备注 42"), ""},
    };
    // Pins the row count so that a row dropped from the table cannot pass unnoticed.
    EXPECT_EQ(std::size(sheets), 35u);

    for (const Sheet &s : sheets) {
        // The window class labels every failure, so a failing row can be found among all 35.
        SCOPED_TRACE(s.window);
        EXPECT_EQ(s.list.windowClass, u8(s.window));
        // ASSERT returns from the whole test body, so one list without a layout stops the sheets
        // after it from being checked.
        ASSERT_TRUE(s.list.exportLayout.has_value());
        const ExportLayout &x = *s.list.exportLayout;
        EXPECT_EQ(x.titleSuffix, u8(s.title));
        // One string comparison covers headings, widths, text marks and column order.
        EXPECT_EQ(described(x), s.columns);
        QStringList totals;
        // Every total must read a field the list already sums in its footer, so the "合计" row has a
        // value to show.
        for (const auto &[heading, field] : x.totals) {
            totals << heading;
            EXPECT_TRUE(std::any_of(s.list.sums.begin(), s.list.sums.end(),
                                    [&](const FooterSum &f) { return f.field == field; }))
                << field.toStdString();
        }
        // Joined with single spaces and compared in order, so swapped totals fail just as missing
        // ones do.
        EXPECT_EQ(totals.join(' '), u8(s.totals));
        EXPECT_EQ(x.softwareFooter, bool(s.flags & SoftwareFooter));
        // Portrait is checked inversely: without the flag the layout must be landscape.
        EXPECT_EQ(x.landscape, !(s.flags & Portrait));
        EXPECT_EQ(x.centreSerial, !(s.flags & SerialNotCentred));
        // Together with the line above, these pass only when the alignment flags are absent and
        // the layout centres both the serials and the "合计" label.
        EXPECT_EQ(x.centreTotalsLabel, !(s.flags & TotalNotCentred));
        // Every column reads a column of the list (the statistics read their computed result).
        if (!u8(s.window).startsWith(u8("TfrmBB_")))
            for (const ExportColumn &c : x.columns)
                EXPECT_GE(s.list.columnIndex(c.source), 0) << c.source.toStdString();
        // The trade detail queries' contact columns stay in the sheet, unseen, while hidden.
        EXPECT_EQ(x.zeroWidthWhenSwitched, QRegularExpression(u8("^Tfrm(JH|XS|CG_O|XS_O)_MX$")).match(u8(s.window)).hasMatch());
    }
}
