#include "app/session.h"
#include "masterdata/goods.h"
#include "masterdata/partners.h"
#include "trade/details.h"
#include "trade/management.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

// The sheets as the shop prints them, written the way the shop describes them: heading and
// width in character units, † for a column kept as text.
struct Sheet {
    const char *window;
    ListDef list;
    const char *title;
    const char *columns;
    const char *totals; // headings of the "合计" row, space separated
    bool softwareFooter = false;
};

QString u8(const char *s) { return QString::fromUtf8(s); }

QString described(const ExportLayout &x)
{
    QStringList parts{u8("序号 4")};
    for (const ExportColumn &c : x.columns)
        parts << c.heading + QLatin1Char(' ') + QString::number(c.width) + (c.asText ? u8("†") : QString());
    return parts.join(u8(" · "));
}

} // namespace

TEST(ExportLayouts, EveryListIsLaidOutAsItsSheet)
{
    const char *purchase = "序号 4 · 采购日期 10† · 单号 12 · 供应商 18 · 联系人 12 · 联系电话 12 · 地址 18 · 合计金额 10 · "
                           "付款金额 10 · 应付金额 8 · 仓库名称 8 · 经手人 8 · 录入人 8 · 备注 10";
    const char *purchaseLines = "序号 4 · %1 10† · 单号 12 · %2 18 · 联系人 12 · 联系电话 12 · 地址 18 · 商品编码 12† · "
                                "商品名称 18 · %3 12 · 单位 8 · 单价 8 · 数量 8 · 金额 8 · 仓库名称 8 · 经手人 8 · 录入人 8 · 备注 8";
    const Sheet sheets[] = {
        {"TfrmShop_M", goodsListDef(StoreOptions{}), "商品表",
         "序号 4 · 商品编码 16† · 商品分类 12 · 商品名称 30 · 规格型号 12 · 单位 6 · 采购单价 8 · 销售单价 8 · 备注 14 · 状态 4",
         "", true},
        {"TfrmUnits_M", partnerListDef(), "往来单位表",
         "序号 4 · 单位类型 10 · 单位名称 30 · 联系人 12 · 联系电话 20 · 地址 20 · 备注 14 · 状态 6", ""},
        {"TfrmJH_M", managementListDef(DocKind::Purchase), "采购入库表", purchase, "合计金额 付款金额 应付金额"},
        {"TfrmXS_M", managementListDef(DocKind::Sales), "销售表",
         "序号 4 · 销售日期 10† · 单号 12 · 客户名称 18 · 联系人 12 · 联系电话 12 · 地址 18 · 合计金额 10 · 收款金额 10 · "
         "应收金额 8 · 仓库名称 8 · 经手人 8 · 录入人 8 · 备注 10",
         "合计金额 收款金额 应收金额"},
        {"TfrmCG_O_M", managementListDef(DocKind::PurchaseReturn), "采购退货表",
         "序号 4 · 退货日期 10† · 单号 12 · 供应商 18 · 联系人 12 · 联系电话 12 · 地址 18 · 合计金额 10 · 收款金额 10 · "
         "应收金额 8 · 仓库名称 8 · 经手人 8 · 录入人 8 · 备注 16",
         "合计金额 收款金额 应收金额"},
        {"TfrmXS_O_M", managementListDef(DocKind::SalesReturn), "销售退货表",
         "序号 4 · 退货日期 10† · 单号 12 · 客户名称 18 · 联系人 12 · 联系电话 12 · 地址 18 · 合计金额 10 · 付款金额 10 · "
         "应付金额 8 · 仓库名称 8 · 经手人 8 · 录入人 8 · 备注 16",
         "合计金额 付款金额 应付金额"},
        {"TfrmXS_MX", detailListDef(DocKind::Sales), "销售出库明细表",
         "序号 4 · 销售日期 10† · 单号 12 · 客户名称 16 · 联系人 12 · 联系电话 12 · 地址 16 · 商品编码 12† · 商品名称 18 · "
         "规格型号 8 · 单位 6 · 销售单价 6 · 折扣 4 · 数量 6 · 金额 8 · 成本 6 · 利润 6 · 仓库名称 8 · 经手人 8 · 录入人 8 · 备注 8",
         "数量 金额 成本 利润"},
    };
    const std::tuple<DocKind, const char *, const char *, const char *, const char *> lineSheets[] = {
        {DocKind::Purchase, "采购入库明细表", "采购日期", "供应商", "规格"},
        {DocKind::PurchaseReturn, "采购退货明细表", "退货日期", "供应商", "规格"},
        {DocKind::SalesReturn, "销售退货明细表", "退货日期", "客户名称", "规格型号"},
    };
    std::vector<Sheet> all(std::begin(sheets), std::end(sheets));
    std::vector<QByteArray> texts;
    for (const auto &[kind, title, date, partner, model] : lineSheets) {
        texts.push_back(u8(purchaseLines).arg(u8(date), u8(partner), u8(model)).toUtf8());
        all.push_back({"", detailListDef(kind), title, texts.back().constData(), "数量 金额"});
    }

    for (const Sheet &s : all) {
        SCOPED_TRACE(s.list.windowClass.toStdString());
        ASSERT_TRUE(s.list.exportLayout.has_value());
        const ExportLayout &x = *s.list.exportLayout;
        EXPECT_EQ(x.titleSuffix, u8(s.title));
        EXPECT_EQ(described(x), u8(s.columns));
        QStringList totals;
        for (const auto &[heading, field] : x.totals) {
            totals << heading;
            EXPECT_TRUE(std::any_of(s.list.sums.begin(), s.list.sums.end(),
                                    [&](const FooterSum &f) { return f.field == field; }))
                << field.toStdString();
        }
        EXPECT_EQ(totals.join(' '), u8(s.totals));
        EXPECT_EQ(x.softwareFooter, s.softwareFooter);
        EXPECT_TRUE(x.landscape);
        for (const ExportColumn &c : x.columns)
            EXPECT_GE(s.list.columnIndex(c.source), 0) << c.source.toStdString();
        // The detail queries' contact columns stay in the sheet, unseen, while hidden.
        EXPECT_EQ(x.zeroWidthWhenSwitched, s.list.windowClass.endsWith("_MX"));
    }
}
