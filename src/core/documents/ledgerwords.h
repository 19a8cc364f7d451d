/*
 * Holds the movement and money-flow words as inline QString constants, one object per word across
 * the program. DocKindDef rows copy them, and each kind takes an entry word and a matching deleted
 * word. The kind table copies these constants, so it must not be built before they are
 * initialized; docKinds therefore builds it on first use.
 */
#pragma once

#include <QString>

namespace qv {

// The fixed words of the goods movement record and the money flow log: what each document
// kind writes when it is saved, settled and deleted.

// Movement kinds (SList.theType).
namespace MoveKind {
// The text is what goes into the stored rows, so changing a word makes new rows differ from the
// rows already written with the old word.
inline const QString PurchaseIn = QStringLiteral("采购入库");
inline const QString PurchaseInDeleted = QStringLiteral("采购入库删除");
inline const QString PurchaseReturn = QStringLiteral("采购退货");
inline const QString PurchaseReturnDeleted = QStringLiteral("采购退货删除");
inline const QString SalesOut = QStringLiteral("销售出库");
inline const QString SalesOutDeleted = QStringLiteral("销售出库删除");
inline const QString SalesReturn = QStringLiteral("销售退货");
inline const QString SalesReturnDeleted = QStringLiteral("销售退货删除");
// Transfers and assembly have an out word and an in word each. DocKindDef keeps only the out pair,
// for its first side.
inline const QString TransferOut = QStringLiteral("调拨出库");
inline const QString TransferIn = QStringLiteral("调拨入库");
inline const QString TransferOutDeleted = QStringLiteral("调拨出库删除");
inline const QString TransferInDeleted = QStringLiteral("调拨入库删除");
inline const QString Loss = QStringLiteral("商品报损");
inline const QString LossDeleted = QStringLiteral("商品报损删除");
inline const QString Surplus = QStringLiteral("商品报溢");
inline const QString SurplusDeleted = QStringLiteral("商品报溢删除");
inline const QString AssemblyOut = QStringLiteral("拆装出库");
inline const QString AssemblyIn = QStringLiteral("拆装入库");
inline const QString AssemblyOutDeleted = QStringLiteral("拆装出库删除");
inline const QString AssemblyInDeleted = QStringLiteral("拆装入库删除");
// No kind in docKinds() uses these two words.
inline const QString StockEdit = QStringLiteral("修改库存");
inline const QString GoodsImport = QStringLiteral("商品导入");
} // namespace MoveKind

// Money flow kinds (UList.theType).
namespace FlowKind {
// Trade kinds have three words each: entry, settlement and deletion. Payments and receipts have
// only entry and deletion, since money() sets no settle word.
inline const QString PurchaseEntry = QStringLiteral("采购入库录入");
inline const QString PurchasePayment = QStringLiteral("采购入库付款");
inline const QString PurchaseDeleted = QStringLiteral("采购入库删除");
inline const QString PurchaseReturnEntry = QStringLiteral("采购退货录入");
inline const QString PurchaseReturnReceipt = QStringLiteral("采购退货收款");
inline const QString PurchaseReturnDeleted = QStringLiteral("采购退货删除");
inline const QString SalesEntry = QStringLiteral("销售出库录入");
inline const QString SalesReceipt = QStringLiteral("销售出库收款");
inline const QString SalesDeleted = QStringLiteral("销售出库删除");
inline const QString SalesReturnEntry = QStringLiteral("销售退货录入");
inline const QString SalesReturnPayment = QStringLiteral("销售退货付款");
inline const QString SalesReturnDeleted = QStringLiteral("销售退货删除");
inline const QString PaymentEntry = QStringLiteral("付款单录入");
inline const QString PaymentDeleted = QStringLiteral("付款单删除");
inline const QString ReceiptEntry = QStringLiteral("收款单录入");
inline const QString ReceiptDeleted = QStringLiteral("收款单删除");
} // namespace FlowKind

} // namespace qv
