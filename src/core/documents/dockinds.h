#pragma once

#include "documents/printroutine.h"

#include <QString>
#include <vector>

namespace qv {

// The ten numbered document kinds.
enum class DocKind { Purchase, PurchaseReturn, Sales, SalesReturn, Payment, Receipt, Transfer, Loss, Surplus, Assembly };

// How the lines of a document move stock: the line table, the header column naming the
// warehouse they move, and the direction (+1 in, -1 out) for a live, posted document.
struct LineSide {
    QString table;      // "UDB_List"
    QString wareColumn; // "WName" or "DName"
    int sign = 0;
};

// Which blocks the entry window of a kind is built from.
enum class HeaderBlock {
    PartnerAndMoney, // partner, contacts, date, warehouse, handler; money received or paid
    OneWarehouse,    // date, warehouse, handler (losses, surpluses)
    TwoWarehouses,   // date, from and to warehouse, handler (transfers, assembly)
    None,            // receipts and payments have windows of their own
};

// Which price a goods search shows, and which a new line starts with.
enum class PickerPrice { Sales, Purchase };
enum class LinePrice {
    SalesProposal,    // the sales price, or the last price to this customer (may be unknown)
    PurchaseProposal, // the purchase price, or the last price from this supplier
    PurchasePrice,    // the goods' purchase price
    SalesPrice,       // the goods' sales price
};

// The entry window of a kind: its blocks, captions and how its searches answer.
struct EntryForm {
    QString className;  // "TfrmXS_In"
    QString caption;    // "销售出库单"
    QString callerCode; // "xs": how pickers and quick-add windows know who asked
    HeaderBlock header = HeaderBlock::None;
    int grids = 0;      // line grids: one, or two (goods out, goods in)

    PickerPrice pickerPrice = PickerPrice::Sales;
    LinePrice linePrice = LinePrice::SalesPrice;
    bool matchesModel = true;   // the purchase return matches name, pinyin and number only
    bool oneMatchFillsRemark = false;
    QString gridGroup = QStringLiteral("商品信息 在商品编码处录入商品名称或商品名称拼音首字母或商品编码，按回车或鼠标双击...");

    QString headerGroup;
    QString partnerLabel;
    QString partnerHint = QStringLiteral("录入单位名称的拼音首字母，按回车或双击...");
    QString excludedPartnerType;      // "供应商" or "客户"
    bool searchFillsContacts = false; // the contact boxes are filled by the partner search
    bool emptyNameClearsContacts = false;
    QString dateLabel;

    QString moneyGroup;
    QString amountLabel;  // "收款金额："
    QString accountLabel; // "收款方式："
    QString payeeLabel;   // "收  款  人："

    QString preSaveHint;
    bool closesAfterSave = false; // without continuous entry; returns stay open
    QString historyKind;          // "XS", "CG" or empty
    QString historyNoPartner, historyNoGoods;
};

// Everything that tells one document kind from the others, read by the saves, the loader,
// the book check, the entry window and the benchmarks alike. A new kind is a new row.
struct DocKindDef {
    DocKind kind;
    QString title;  // SDJ.theName: "销售出库单"
    QString header; // "UXS"
    QString prefix; // number prefix "XS"

    // Lines and stock
    QString lineTable;             // the (first) line table: "UXS_List"
    std::vector<LineSide> sides;   // how the lines move stock
    QString totalAmount;           // the header's total of its lines ("theHJ", "theSum"; empty: none)
    bool totalQuantity = false;    // theCount holds the lines' quantity
    bool checksStock = false;      // refuses to take out more than is on hand unless AllowNegative
    QString moveKind, moveDeletedKind; // SList.theType of the first side; the reversal's

    // Money
    QString settlement;       // rows of money settled against the document: "UXS_SK"
    QString settlementDate;   // "SKDate"
    QString settlementPerson; // "theSKR"
    QString outstandingColumn; // the header's amount still to settle: theYS / theYF
    QString settledColumn;     // the header's amount settled: theSJ, theSK, theFK
    int moneySign = 0;         // money with the document: +1 comes in, -1 goes out, 0 none
    QString flowKind, flowSettleKind, flowDeletedKind; // UList.theType at entry, settlement, delete
    QString balanceColumn;     // the partner balance it moves: SUnits.theYS / theYF
    QString balanceAmount;     // by this header column...
    int balanceSign = 0;       // ...this way

    // What the save does beyond the postings
    bool hasDiscount = false;      // discount column on the lines, and the line cost theJJ
    bool canPreSave = false;       // theYC: may be stored unposted and edited until posted
    bool stampsSupplier = false;   // the supplier's name goes into SShop.MName of each goods
    bool costsLines = false;       // each line sets the goods' cost price (myShopCB)
    bool offersTillReceipt = false;
    enum class PriceWriteBack { None, SalesPrice, PurchasePrice } priceWriteBack = PriceWriteBack::None;
    PrintRoutine print = PrintRoutine::PrintOut_XS;

    // The check messages of the entry window
    QString dateName;   // "销售日期"
    QString amountName; // "收款金额" / "付款金额"
    QString noPartner;
    QString amountEmpty;
    QString amountTooHigh;
    QString noAccount;
    QString noPerson;

    EntryForm entry;

    bool stockOut() const { return !sides.empty() && sides.front().sign < 0; }
    bool moneyIn() const { return moneySign > 0; }
    bool isTrade() const { return kind <= DocKind::SalesReturn; }
};

const DocKindDef &docKind(DocKind kind);
const std::vector<DocKindDef> &docKinds();

} // namespace qv
