/*
 * Builds the table of document kinds that docKind and docKinds hand out: one DocKindDef per
 * DocKind value, stored at that value's index. Four builders fill the trade kinds field by field.
 * money() fills payments and receipts, and stock() fills transfers, losses, surpluses and
 * assembly. makeKinds then adds totals to three of the stock kinds and shortens the assembly
 * caption. The table is built once, on the first call to docKinds, and is only read after that.
 */
#include "documents/dockinds.h"

#include "documents/ledgerwords.h"

namespace qv {

namespace {

using PWB = DocKindDef::PriceWriteBack;

// A sale takes goods out of the header's WName warehouse (-1), so stock is checked, and money
// comes in (+1). The customer's SUnits.theYS rises by the header's theYS: a sale with 200 still
// outstanding raises it by 200.
DocKindDef salesIssue()
{
    // Designated initializers must name members in declaration order. kind, title, header and
    // prefix are the first four fields of DocKindDef, so only these four are set here and the rest
    // are assigned below.
    DocKindDef d{.kind = DocKind::Sales, .title = QStringLiteral("销售出库单"), .header = QStringLiteral("UXS"),
                 .prefix = QStringLiteral("XS")};
    d.lineTable = QStringLiteral("UXS_List");
    // Reads lineTable, so it must come after the line above.
    d.sides = {{d.lineTable, QStringLiteral("WName"), -1}};
    d.totalAmount = QStringLiteral("theHJ");
    d.totalQuantity = true;
    d.checksStock = true;
    d.moveKind = MoveKind::SalesOut;
    d.moveDeletedKind = MoveKind::SalesOutDeleted;
    d.settlement = QStringLiteral("UXS_SK");
    d.settlementDate = QStringLiteral("SKDate");
    d.settlementPerson = QStringLiteral("theSKR");
    d.outstandingColumn = QStringLiteral("theYS");
    d.settledColumn = QStringLiteral("theSJ");
    d.moneySign = +1;
    d.flowKind = FlowKind::SalesEntry;
    d.flowSettleKind = FlowKind::SalesReceipt;
    d.flowDeletedKind = FlowKind::SalesDeleted;
    d.balanceColumn = QStringLiteral("theYS");
    d.balanceAmount = QStringLiteral("theYS");
    d.balanceSign = +1;
    d.hasDiscount = true;
    d.canPreSave = true;
    d.offersTillReceipt = true;
    d.priceWriteBack = PWB::SalesPrice;
    d.print = PrintRoutine::PrintOut_XS;
    d.dateName = QStringLiteral("销售日期");
    d.amountName = QStringLiteral("收款金额");
    d.noPartner = QStringLiteral("客户名称不能为空！ 请在单位名称处 按回车 选择 单位名称！");
    d.amountEmpty = QStringLiteral("收款金额 不能为空，请录入 收款金额！");
    d.amountTooHigh = QStringLiteral("实收金额 不能大于 合计金额，请重新录入 实收金额！");
    d.noAccount = QStringLiteral("请选择 收款方式！");
    d.noPerson = QStringLiteral("请选择 收款人！");
    EntryForm &e = d.entry;
    e.className = QStringLiteral("TfrmXS_In");
    // Copies the title set above; without this line the caption stays an empty QString.
    e.caption = d.title;
    e.callerCode = QStringLiteral("xs");
    e.header = HeaderBlock::PartnerAndMoney;
    e.grids = 1;
    e.pickerPrice = PickerPrice::Sales;
    e.linePrice = LinePrice::SalesProposal;
    e.oneMatchFillsRemark = true;
    e.headerGroup = QStringLiteral("销售信息");
    e.partnerLabel = QStringLiteral("客户名称：");
    e.partnerHint = QStringLiteral("录入客户名称的拼音首字母，按回车或双击...");
    e.excludedPartnerType = QStringLiteral("供应商");
    e.searchFillsContacts = true;
    e.emptyNameClearsContacts = true;
    e.dateLabel = QStringLiteral("销售日期：");
    e.moneyGroup = QStringLiteral("收款信息");
    e.amountLabel = QStringLiteral("收款金额：");
    e.accountLabel = QStringLiteral("收款方式：");
    e.payeeLabel = QStringLiteral("收  款  人：");
    e.preSaveHint = QStringLiteral("预存的销售出库单可以修改，不减少库存");
    e.closesAfterSave = true;
    e.historyKind = QStringLiteral("XS");
    e.historyNoPartner = QStringLiteral("客户 不能为空！ 请在客户处 按回车 选择 客户！");
    e.historyNoGoods = QStringLiteral("商品 不能为空！ 请在商品信息处 按回车 选择 商品！");
    return d;
}

// The mirror of the sale: goods enter WName (+1) with no stock check, money goes out (-1) as
// UJH_FK rows, and the supplier's SUnits.theYF rises by the header's theYF. Only this kind stamps
// the supplier on the goods and sets their cost price from each line.
DocKindDef purchaseReceipt()
{
    DocKindDef d{.kind = DocKind::Purchase, .title = QStringLiteral("采购入库单"), .header = QStringLiteral("UJH"),
                 .prefix = QStringLiteral("CG")};
    d.lineTable = QStringLiteral("UJH_List");
    d.sides = {{d.lineTable, QStringLiteral("WName"), +1}};
    d.totalAmount = QStringLiteral("theHJ");
    d.totalQuantity = true;
    d.moveKind = MoveKind::PurchaseIn;
    d.moveDeletedKind = MoveKind::PurchaseInDeleted;
    d.settlement = QStringLiteral("UJH_FK");
    d.settlementDate = QStringLiteral("FKDate");
    d.settlementPerson = QStringLiteral("theFKR");
    d.outstandingColumn = QStringLiteral("theYF");
    d.settledColumn = QStringLiteral("theSJ");
    d.moneySign = -1;
    d.flowKind = FlowKind::PurchaseEntry;
    d.flowSettleKind = FlowKind::PurchasePayment;
    d.flowDeletedKind = FlowKind::PurchaseDeleted;
    d.balanceColumn = QStringLiteral("theYF");
    d.balanceAmount = QStringLiteral("theYF");
    d.balanceSign = +1;
    d.canPreSave = true;
    d.stampsSupplier = true;
    d.costsLines = true;
    d.priceWriteBack = PWB::PurchasePrice;
    d.print = PrintRoutine::PrintIn_CG;
    d.dateName = QStringLiteral("采购日期");
    d.amountName = QStringLiteral("付款金额");
    d.noPartner = QStringLiteral("供应商不能为空！ 请在供应商处 按回车 选择 供应商！");
    d.amountEmpty = QStringLiteral("付款金额 不能为空，请录入 付款金额！");
    d.amountTooHigh = QStringLiteral("付款金额 不能大于合计金额，请重新录入 付款金额！");
    d.noAccount = QStringLiteral("请选择 付款方式！");
    d.noPerson = QStringLiteral("请选择 付款人！");
    EntryForm &e = d.entry;
    e.className = QStringLiteral("TfrmJH_In");
    e.caption = d.title;
    e.callerCode = QStringLiteral("jh");
    e.header = HeaderBlock::PartnerAndMoney;
    e.grids = 1;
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
    e.preSaveHint = QStringLiteral("预存的采购入库单可以修改，不增加库存");
    e.closesAfterSave = true;
    e.historyKind = QStringLiteral("CG");
    e.historyNoPartner = QStringLiteral("供应商 不能为空！ 请在 供应商 处 按回车 选择 供应商！");
    e.historyNoGoods = QStringLiteral("商品 不能为空！ 请在 商品信息 处 按回车 选择 商品！");
    return d;
}

// Goods go back out of WName (-1) with a stock check, while the supplier's refund comes in (+1) as
// UCG_O_SK rows. Unlike the purchase, it has no pre-save and no price write-back, and its window
// stays open after a save.
DocKindDef purchaseReturn()
{
    DocKindDef d{.kind = DocKind::PurchaseReturn, .title = QStringLiteral("采购退货单"),
                 .header = QStringLiteral("UCG_O"), .prefix = QStringLiteral("CT")};
    d.lineTable = QStringLiteral("UCG_O_List");
    d.sides = {{d.lineTable, QStringLiteral("WName"), -1}};
    d.totalAmount = QStringLiteral("theHJ");
    d.totalQuantity = true;
    d.checksStock = true;
    d.moveKind = MoveKind::PurchaseReturn;
    d.moveDeletedKind = MoveKind::PurchaseReturnDeleted;
    d.settlement = QStringLiteral("UCG_O_SK");
    d.settlementDate = QStringLiteral("SKDate");
    d.settlementPerson = QStringLiteral("theSKR");
    d.outstandingColumn = QStringLiteral("theYS");
    d.settledColumn = QStringLiteral("theSJ");
    d.moneySign = +1;
    d.flowKind = FlowKind::PurchaseReturnEntry;
    d.flowSettleKind = FlowKind::PurchaseReturnReceipt;
    d.flowDeletedKind = FlowKind::PurchaseReturnDeleted;
    // What the store owes the supplier falls by the value not refunded now.
    d.balanceColumn = QStringLiteral("theYF");
    // Here the amount column and the balance column differ. For a return of 300 with 100 refunded
    // now and 200 left in theYS, balanceSign -1 takes 200 off the supplier's theYF.
    d.balanceAmount = QStringLiteral("theYS");
    d.balanceSign = -1;
    d.print = PrintRoutine::PrintIn_CT;
    d.dateName = QStringLiteral("退货日期");
    d.amountName = QStringLiteral("收款金额");
    d.noPartner = QStringLiteral("供应商 不能为空！ 请在供应商处 按回车 选择 供应商！");
    d.amountEmpty = QStringLiteral("收款金额 不能为空，请录入 收款金额！");
    d.amountTooHigh = QStringLiteral("收款金额 不能小于零，请重新录入 收款金额！");
    d.noAccount = QStringLiteral("请选择 收款方式！");
    d.noPerson = QStringLiteral("请选择 收款人！");
    EntryForm &e = d.entry;
    e.className = QStringLiteral("TfrmCG_O_In");
    e.caption = d.title;
    e.callerCode = QStringLiteral("cgth");
    e.header = HeaderBlock::PartnerAndMoney;
    e.grids = 1;
    e.pickerPrice = PickerPrice::Purchase;
    e.linePrice = LinePrice::PurchasePrice;
    e.matchesModel = false;
    e.headerGroup = QStringLiteral("供应商信息");
    e.partnerLabel = QStringLiteral("供  应  商：");
    e.excludedPartnerType = QStringLiteral("客户");
    e.dateLabel = QStringLiteral("退货日期：");
    e.moneyGroup = QStringLiteral("收款信息");
    e.amountLabel = QStringLiteral("收款金额：");
    e.accountLabel = QStringLiteral("收款方式：");
    e.payeeLabel = QStringLiteral("收  款  人：");
    return d;
}

// Goods come back into WName (+1) with no stock check, and the refund goes out (-1) as UXS_O_FK
// rows. New lines start at the goods' sales price rather than at a proposal.
DocKindDef salesReturn()
{
    DocKindDef d{.kind = DocKind::SalesReturn, .title = QStringLiteral("销售退货单"),
                 .header = QStringLiteral("UXS_O"), .prefix = QStringLiteral("XT")};
    d.lineTable = QStringLiteral("UXS_O_List");
    d.sides = {{d.lineTable, QStringLiteral("WName"), +1}};
    d.totalAmount = QStringLiteral("theHJ");
    d.totalQuantity = true;
    d.moveKind = MoveKind::SalesReturn;
    d.moveDeletedKind = MoveKind::SalesReturnDeleted;
    d.settlement = QStringLiteral("UXS_O_FK");
    d.settlementDate = QStringLiteral("FKDate");
    d.settlementPerson = QStringLiteral("theFKR");
    d.outstandingColumn = QStringLiteral("theYF");
    d.settledColumn = QStringLiteral("theSJ");
    d.moneySign = -1;
    d.flowKind = FlowKind::SalesReturnEntry;
    d.flowSettleKind = FlowKind::SalesReturnPayment;
    d.flowDeletedKind = FlowKind::SalesReturnDeleted;
    // What the customer owes falls by the value not refunded now.
    d.balanceColumn = QStringLiteral("theYS");
    // For a return with 150 still to pay in the header's theYF, balanceSign -1 lowers the
    // customer's SUnits.theYS by 150.
    d.balanceAmount = QStringLiteral("theYF");
    d.balanceSign = -1;
    d.print = PrintRoutine::PrintOut_XT;
    d.dateName = QStringLiteral("退货日期");
    d.amountName = QStringLiteral("付款金额");
    d.noPartner = QStringLiteral("客户名称 不能为空！ 请在客户名称处 按回车 选择 客户名称！");
    d.amountEmpty = QStringLiteral("付款金额 不能为空，请录入 付款金额！");
    d.amountTooHigh = QStringLiteral("付款金额 不能小于零，请重新录入 付款金额！");
    d.noAccount = QStringLiteral("请选择 付款方式！");
    d.noPerson = QStringLiteral("请选择 付款人！");
    EntryForm &e = d.entry;
    e.className = QStringLiteral("TfrmXS_O_In");
    e.caption = d.title;
    e.callerCode = QStringLiteral("xsth");
    e.header = HeaderBlock::PartnerAndMoney;
    e.grids = 1;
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
    return d;
}

// Receipts and payments move money and the partner's balance by their amount.
DocKindDef money(DocKind kind, const char *title, const char *header, const char *prefix, const char *settled,
                 int moneySign, const char *balance, const QString &flow, const QString &flowDeleted,
                 PrintRoutine print)
{
    // The narrow literals are read with fromUtf8, so they must reach this function as UTF-8 bytes.
    DocKindDef d{.kind = kind, .title = QString::fromUtf8(title), .header = QString::fromUtf8(header),
                 .prefix = QString::fromUtf8(prefix)};
    d.settledColumn = QString::fromUtf8(settled);
    d.moneySign = moneySign;
    d.flowKind = flow;
    d.flowDeletedKind = flowDeleted;
    d.balanceColumn = QString::fromUtf8(balance);
    // The balance moves by the settled amount itself. A payment of 100 in theFK lowers the
    // supplier's theYF by 100, and a receipt of 100 in theSK lowers the customer's theYS by 100.
    d.balanceAmount = d.settledColumn;
    d.balanceSign = -1;
    d.print = print;
    // No line table, sides, settlement or entry form is set. So stockOut() is false,
    // flowSettleKind stays empty and entry.header keeps None.
    return d;
}

// Transfers, losses, surpluses and assembly: stock only, no partner, no money.
DocKindDef stock(DocKind kind, const char *title, const char *header, const char *prefix,
                 std::vector<LineSide> sides, const QString &move, const QString &moveDeleted, PrintRoutine print,
                 const char *className, const char *caller, HeaderBlock block, int grids, const char *group,
                 const char *dateLabel)
{
    DocKindDef d{.kind = kind, .title = QString::fromUtf8(title), .header = QString::fromUtf8(header),
                 .prefix = QString::fromUtf8(prefix)};
    // Reads the parameter before the next line moves from it. sides must hold at least one side,
    // since front() on an empty vector is undefined.
    d.lineTable = sides.front().table;
    d.sides = std::move(sides);
    // Only a kind whose first side takes goods out checks stock: transfers, losses and assembly
    // do, surpluses (+1) do not.
    d.checksStock = d.sides.front().sign < 0;
    d.moveKind = move;
    d.moveDeletedKind = moveDeleted;
    d.print = print;
    EntryForm &e = d.entry;
    e.className = QString::fromUtf8(className);
    e.caption = d.title;
    e.callerCode = QString::fromUtf8(caller);
    e.header = block;
    e.grids = grids;
    // Every stock kind searches and prices its lines at the goods' purchase price.
    e.pickerPrice = PickerPrice::Purchase;
    e.linePrice = LinePrice::PurchasePrice;
    e.headerGroup = QString::fromUtf8(group);
    e.dateLabel = QString::fromUtf8(dateLabel);
    return d;
}

std::vector<DocKindDef> makeKinds()
{
    // In transfers and assembly, DName is the warehouse goods leave (-1) and WName the one they
    // enter (+1).
    const QString W = QStringLiteral("WName"), D = QStringLiteral("DName");
    // The push order must follow the DocKind enum, from Purchase at 0 to Assembly at 9, because
    // docKind and the loop below index the vector by the kind's value.
    std::vector<DocKindDef> k{purchaseReceipt(), purchaseReturn(), salesIssue(), salesReturn()};
    k.push_back(money(DocKind::Payment, "付款单", "UFK", "FK", "theFK", -1, "theYF", FlowKind::PaymentEntry,
                      FlowKind::PaymentDeleted, PrintRoutine::PrintIn_FK));
    k.push_back(money(DocKind::Receipt, "收款单", "USK", "SK", "theSK", +1, "theYS", FlowKind::ReceiptEntry,
                      FlowKind::ReceiptDeleted, PrintRoutine::PrintOut_SK));
    // A transfer moves the same UDB_List lines twice, out of DName and into WName; moveKind holds
    // only the out word.
    k.push_back(stock(DocKind::Transfer, "商品调拨单", "UDB", "DB",
                      {{QStringLiteral("UDB_List"), D, -1}, {QStringLiteral("UDB_List"), W, +1}}, MoveKind::TransferOut,
                      MoveKind::TransferOutDeleted, PrintRoutine::PrintDB, "TfrmDB_In", "db",
                      HeaderBlock::TwoWarehouses, 1, "调拨信息", "调拨日期："));
    k.push_back(stock(DocKind::Loss, "商品报损单", "UBS", "BS", {{QStringLiteral("UBS_List"), W, -1}}, MoveKind::Loss,
                      MoveKind::LossDeleted, PrintRoutine::PrintBS, "TfrmBS_In", "bs", HeaderBlock::OneWarehouse, 1,
                      "报损信息", "报损日期："));
    k.push_back(stock(DocKind::Surplus, "商品报溢单", "UBY", "BY", {{QStringLiteral("UBY_List"), W, +1}},
                      MoveKind::Surplus, MoveKind::SurplusDeleted, PrintRoutine::PrintBY, "TfrmBY_In", "by",
                      HeaderBlock::OneWarehouse, 1, "报溢信息", "报溢日期："));
    // Assembly takes goods out through UCZ_O_List and puts others in through UCZ_I_List, hence two
    // grids. lineTable is the out table.
    k.push_back(stock(DocKind::Assembly, "商品拆装单", "UCZ", "CZ",
                      {{QStringLiteral("UCZ_O_List"), D, -1}, {QStringLiteral("UCZ_I_List"), W, +1}},
                      MoveKind::AssemblyOut, MoveKind::AssemblyOutDeleted, PrintRoutine::PrintCZ, "TfrmCZ_In", "cz",
                      HeaderBlock::TwoWarehouses, 2, "拆装信息", "拆装日期："));
    // Only transfers, losses and surpluses total their lines, in theSum. Assembly keeps an empty
    // totalAmount and no quantity total.
    for (DocKind kind : {DocKind::Transfer, DocKind::Loss, DocKind::Surplus}) {
        k[size_t(kind)].totalAmount = QStringLiteral("theSum");
        k[size_t(kind)].totalQuantity = true;
    }
    // Replaces the title that stock() copied into the caption.
    k[size_t(DocKind::Assembly)].entry.caption = QStringLiteral("拆装单");
    return k;
}

} // namespace

const std::vector<DocKindDef> &docKinds()
{
    // Built on first use, after the kind words it copies.
    static const std::vector<DocKindDef> kinds = makeKinds();
    return kinds;
}

// Expects one of the ten kinds, because the enum value is used directly as the vector index.
const DocKindDef &docKind(DocKind kind) { return docKinds()[static_cast<size_t>(kind)]; }

} // namespace qv
