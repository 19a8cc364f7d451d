/*
 * Defines four EntryDescriptor values, one for each trade entry window: sales issue, purchase
 * receipt, purchase return and sales return. Each accessor builds its descriptor once, in a
 * function-local static initialized from a lambda. The first call pays the cost and later calls
 * return the same object; C++ runs that initialization once even when first calls race. Fields not
 * set here keep the defaults declared in EntryDescriptor. So the two returns have no pre-save,
 * till receipt, history or contact filling, and they stay open after a save.
 */
#include "trade/entrydescriptor.h"

namespace qv {

const EntryDescriptor &TfrmXS_In()
{
    // The returned reference lives for the rest of the program, so callers may keep it.
    static const EntryDescriptor d = [] {
        EntryDescriptor e;
        e.className = QStringLiteral("TfrmXS_In");
        e.caption = QStringLiteral("销售出库单");
        e.callerCode = QStringLiteral("xs");
        e.kind = DocKind::Sales;
        e.tradeKind = TradeKind::SalesIssue;
        // Only the sales issue uses the sales grid, with its discount column and hidden cost; the
        // other three use the nine-column grid.
        e.columns = LineColumns::salesGrid();
        e.pickerPrice = PickerPrice::Sales;
        // The issue and the receipt use the Proposal variants of LinePrice, the two returns the
        // plain Price variants.
        e.linePrice = LinePrice::SalesProposal;
        e.oneMatchFillsRemark = true;
        e.headerGroup = QStringLiteral("销售信息");
        e.partnerLabel = QStringLiteral("客户名称：");
        e.partnerHint = QStringLiteral("录入客户名称的拼音首字母，按回车或双击...");
        // This partner type is handed to the partner search as the one to leave out: suppliers for
        // the sales kinds, customers for the purchase kinds.
        e.excludedPartnerType = QStringLiteral("供应商");
        // With searchFillsContacts the chosen partner's contact, telephone and address are written
        // into the boxes. Without it, as on the returns, those boxes only narrow the search.
        e.searchFillsContacts = true;
        // Only the sales issue empties the contact boxes when the partner name is emptied.
        e.emptyNameClearsContacts = true;
        e.dateLabel = QStringLiteral("销售日期：");
        e.moneyGroup = QStringLiteral("收款信息");
        e.amountLabel = QStringLiteral("收款金额：");
        e.accountLabel = QStringLiteral("收款方式：");
        e.payeeLabel = QStringLiteral("收  款  人：");
        // hasPreSave and preSaveHint go together; the hint tells what pre-saving means for this
        // kind.
        e.hasPreSave = true;
        e.preSaveHint = QStringLiteral("预存的销售出库单可以修改，不减少库存");
        e.hasTillReceipt = true;
        e.editable = true;
        e.closesAfterSave = true;
        // Only the sales issue and the purchase receipt set historyKind; the two messages name
        // what must be chosen before the price history can be used.
        e.historyKind = QStringLiteral("XS");
        e.historyNoPartner = QStringLiteral("客户 不能为空！ 请在客户处 按回车 选择 客户！");
        e.historyNoGoods = QStringLiteral("商品 不能为空！ 请在商品信息处 按回车 选择 商品！");
        return e;
    }();
    return d;
}

const EntryDescriptor &TfrmJH_In()
{
    static const EntryDescriptor d = [] {
        EntryDescriptor e;
        e.className = QStringLiteral("TfrmJH_In");
        e.caption = QStringLiteral("采购入库单");
        e.callerCode = QStringLiteral("jh");
        e.kind = DocKind::Purchase;
        e.tradeKind = TradeKind::PurchaseReceipt;
        e.columns = LineColumns::nineColumnGrid();
        e.pickerPrice = PickerPrice::Purchase;
        e.linePrice = LinePrice::PurchaseProposal;
        e.oneMatchFillsRemark = true;
        e.headerGroup = QStringLiteral("采购信息");
        e.partnerLabel = QStringLiteral("供  应  商：");
        e.excludedPartnerType = QStringLiteral("客户");
        e.searchFillsContacts = true;
        e.dateLabel = QStringLiteral("采购日期：");
        e.moneyGroup = QStringLiteral("付款信息");
        e.amountLabel = QStringLiteral("付款金额：");
        e.accountLabel = QStringLiteral("付款方式：");
        e.payeeLabel = QStringLiteral("付  款  人：");
        e.hasPreSave = true;
        e.preSaveHint = QStringLiteral("预存的采购入库单可以修改，不增加库存");
        e.editable = true;
        e.closesAfterSave = true;
        e.historyKind = QStringLiteral("CG");
        e.historyNoPartner = QStringLiteral("供应商 不能为空！ 请在 供应商 处 按回车 选择 供应商！");
        e.historyNoGoods = QStringLiteral("商品 不能为空！ 请在 商品信息 处 按回车 选择 商品！");
        return e;
    }();
    return d;
}

const EntryDescriptor &TfrmCG_O_In()
{
    static const EntryDescriptor d = [] {
        EntryDescriptor e;
        e.className = QStringLiteral("TfrmCG_O_In");
        e.caption = QStringLiteral("采购退货单");
        e.callerCode = QStringLiteral("cgth");
        e.kind = DocKind::PurchaseReturn;
        e.tradeKind = TradeKind::PurchaseReturn;
        e.columns = LineColumns::nineColumnGrid();
        e.pickerPrice = PickerPrice::Purchase;
        e.linePrice = LinePrice::PurchasePrice;
        // Only the purchase return turns off matching by specification; every other descriptor
        // keeps the default of true.
        e.matchSpecification = false;
        e.headerGroup = QStringLiteral("供应商信息");
        e.partnerLabel = QStringLiteral("供  应  商：");
        e.excludedPartnerType = QStringLiteral("客户");
        e.dateLabel = QStringLiteral("退货日期：");
        // Money runs the other way on the returns: the purchase return receives and the sales
        // return pays, so their money captions are swapped against the receipt and the issue.
        e.moneyGroup = QStringLiteral("收款信息");
        e.amountLabel = QStringLiteral("收款金额：");
        e.accountLabel = QStringLiteral("收款方式：");
        e.payeeLabel = QStringLiteral("收  款  人：");
        return e;
    }();
    return d;
}

const EntryDescriptor &TfrmXS_O_In()
{
    static const EntryDescriptor d = [] {
        EntryDescriptor e;
        e.className = QStringLiteral("TfrmXS_O_In");
        e.caption = QStringLiteral("销售退货单");
        e.callerCode = QStringLiteral("xsth");
        e.kind = DocKind::SalesReturn;
        e.tradeKind = TradeKind::SalesReturn;
        e.columns = LineColumns::nineColumnGrid();
        e.pickerPrice = PickerPrice::Sales;
        e.linePrice = LinePrice::SalesPrice;
        e.headerGroup = QStringLiteral("客户信息");
        e.partnerLabel = QStringLiteral("客户名称：");
        e.excludedPartnerType = QStringLiteral("供应商");
        e.dateLabel = QStringLiteral("退货日期：");
        e.moneyGroup = QStringLiteral("付款信息");
        e.amountLabel = QStringLiteral("付款金额：");
        e.accountLabel = QStringLiteral("付款方式：");
        e.payeeLabel = QStringLiteral("付  款  人：");
        return e;
    }();
    return d;
}

} // namespace qv
