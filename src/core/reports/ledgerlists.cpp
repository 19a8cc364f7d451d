/*
 * Defines two ledger lists. The first is the goods movement record from SList for one goods ID,
 * optionally narrowed to one warehouse, with a goods block read from SShop for its export. The
 * second is the money flow log from UList, with choice filters, income and expense sums, and a
 * balance text built from those sums. movementListDef's source carries one placeholder that
 * movementCondition's first value fills; the warehouse clause and value come after it.
 */
#include "reports/ledgerlists.h"

#include "app/login.h"
#include "db/database.h"
#include "documents/ledgerwords.h"
#include "lists/listfilters.h"
#include "services/numbering.h"

#include <QSqlQuery>

namespace qv {

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

// asText is false unless a caller passes true. Only the money flow log's date column does.
ExportColumn sheetColumn(const char *heading, int width, const char *field, bool asText = false)
{
    return {u8(heading), width, QString::fromLatin1(field), asText};
}

} // namespace

ListDef movementListDef()
{
    ListDef l;
    l.windowClass = QStringLiteral("TfrmSList");
    l.caption = u8("商品流动记录");
    // The goods is bound first (see movementCondition), the warehouse after it.
    l.source = QStringLiteral("FROM SList WHERE (SID = ?)");
    // Recording order, said outright rather than left to whatever order the engine reads in.
    l.orderBy = QStringLiteral("ID");
    // The trailing true is set on the four quantity and price columns only.
    l.columns = {listColumn("theDate", "营业日期", QStringLiteral("theDate")),
                 listColumn("UName", "录入人", QStringLiteral("UName")),
                 listColumn("WName", "仓库名称", QStringLiteral("WName")),
                 listColumn("theType", "操作事件", QStringLiteral("theType"), 90),
                 listColumn("theNum", "单号", QStringLiteral("theNum")),
                 listColumn("ICount", "入库数量", QStringLiteral("ICount"), 70, true),
                 listColumn("OCount", "出库数量", QStringLiteral("OCount"), 70, true),
                 listColumn("SPrice", "单价", QStringLiteral("SPrice"), 70, true),
                 listColumn("WCount", "库存数量", QStringLiteral("WCount"), 70, true)};
    ExportLayout x;
    x.titleSuffix = u8("商品流动表");
    // The date column is 8 wide and every other column 12.
    x.columns = {sheetColumn("营业日期", 8, "theDate"), sheetColumn("录入人", 12, "UName"),
                 sheetColumn("仓库名称", 12, "WName"),  sheetColumn("操作事件", 12, "theType"),
                 sheetColumn("单号", 12, "theNum"),     sheetColumn("入库数量", 12, "ICount"),
                 sheetColumn("出库数量", 12, "OCount"), sheetColumn("单价", 12, "SPrice"),
                 sheetColumn("库存数量", 12, "WCount")};
    x.softwareFooter = true;
    x.centreSerial = false;
    x.nothingWhenEmpty = true;
    // The export carries a goods block above the movements, which movementGoods supplies.
    x.goodsBlock = true;
    l.exportLayout = x;
    return l;
}

Condition movementCondition(int goodsId, const QString &warehouse)
{
    Condition c;
    // The empty SQL adds no clause. It only binds goodsId to the "?" already in the source's "(SID
    // = ?)". It must be added first so the values line up with the placeholders in order.
    c.add(QString(), {goodsId});
    // An empty name means every warehouse: no clause, and goodsId stays the only bound value.
    if (!warehouse.isEmpty())
        c.add(QStringLiteral(" AND (WName = ?)"), {warehouse});
    return c;
}

std::optional<ExportGoods> movementGoods(Database &db, int goodsId)
{
    // There is no theDel condition, so a deleted goods item is read as well.
    QSqlQuery q = db.exec(QStringLiteral("SELECT theNum, theType, theName, theStand, theUnit, theJH, theXS, Remark "
                                         "FROM SShop WHERE ID = ?"),
                          {goodsId});
    // No row with this ID gives nothing.
    if (!q.next())
        return std::nullopt;
    // Values are taken in the order of the SELECT list. theJH and theXS are read as Money, and the
    // rest as text.
    ExportGoods g{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                  q.value(4).toString(), Money::fromDb(q.value(5)), Money::fromDb(q.value(6)), q.value(7).toString()};
    // A second row with the same ID also gives nothing rather than picking one of them.
    if (q.next())
        return std::nullopt;
    return g;
}

QStringList moneyFlowTypes()
{
    using namespace FlowKind;
    // These are the sixteen words the postings write. The type filter offers them in this order.
    return {PurchaseEntry,  PurchasePayment,    PurchaseDeleted,    PurchaseReturnEntry, PurchaseReturnReceipt,
            PurchaseReturnDeleted, SalesEntry,   SalesReceipt,       SalesDeleted,        SalesReturnEntry,
            SalesReturnPayment, SalesReturnDeleted, PaymentEntry,    PaymentDeleted,      ReceiptEntry,
            ReceiptDeleted};
}

ListDef moneyFlowListDef()
{
    ListDef l;
    l.windowClass = QStringLiteral("TfrmList");
    l.caption = u8("资金流动日志");
    // Rows with an ID of zero or below are never listed.
    l.source = QStringLiteral("FROM UList WHERE (ID > 0)");
    l.orderBy = QStringLiteral("ID DESC");
    l.filters = {keyed(periodFilter(u8("营业日期"), QStringLiteral("theDate")), "theDate"),
                 // The words the postings write, not words no posting uses; the box stays
                 // editable for any other word.
                 keyed(equalsChoiceFilter(u8("日志类型"), QStringLiteral("theType"),
                                          [](Database &) { return moneyFlowTypes(); }),
                       "theType"),
                 keyed(equalsChoiceFilter(u8("收付款方式"), QStringLiteral("MName"), &DBComAccount), "MName"),
                 keyed(equalsChoiceFilter(u8("收付款人"), QStringLiteral("UName"), &DBComStaff), "UName"),
                 keyed(equalsChoiceFilter(u8("录  入  人"), QStringLiteral("IName"), &DBComUser), "IName")};
    l.columns = {listColumn("theDate", "营业日期", QStringLiteral("theDate"), 80),
                 listColumn("theType", "日志类型", QStringLiteral("theType"), 90),
                 listColumn("theNum", "单号", QStringLiteral("theNum")),
                 listColumn("theIn", "收入金额", QStringLiteral("theIn"), 80, true),
                 listColumn("theOut", "支出金额", QStringLiteral("theOut"), 80, true),
                 listColumn("MName", "收付款方式", QStringLiteral("MName"), 90),
                 listColumn("UName", "收付款人", QStringLiteral("UName"), 90),
                 listColumn("IName", "录入人", QStringLiteral("IName"), 90)};
    l.countLabel = u8("日志数量：");
    // theIn is summed first and theOut second. moneyFlowBalanceText reads sums[0] as income and
    // sums[1] as expense, so this order must not change.
    l.sums = {{QStringLiteral("theIn"), u8("收入合计："), true}, {QStringLiteral("theOut"), u8("支出合计："), true}};
    ExportLayout x;
    x.titleSuffix = u8("资金流动日志表");
    x.columns = {sheetColumn("营业日期", 10, "theDate", true), sheetColumn("日志类型", 30, "theType"),
                 sheetColumn("单号", 12, "theNum"),            sheetColumn("收入金额", 12, "theIn"),
                 sheetColumn("支出金额", 12, "theOut"),        sheetColumn("收付款方式", 12, "MName"),
                 sheetColumn("收付款人", 12, "UName"),         sheetColumn("录入人", 12, "IName")};
    x.balance = ExportLayout::Balance{QStringLiteral("theIn"), QStringLiteral("theOut")};
    x.centreTotalsLabel = false;
    l.exportLayout = x;
    return l;
}

QString moneyFlowBalanceText(const std::vector<std::optional<Money>> &sums)
{
    // A missing or empty sum counts as zero. For example, an income of 100 with no expense sum
    // gives 100 − 0 = 100.
    const Money income = sums.size() > 0 && sums[0] ? *sums[0] : Money();
    const Money expense = sums.size() > 1 && sums[1] ? *sums[1] : Money();
    return u8("结余合计：") + (income - expense).toString();
}

} // namespace qv
