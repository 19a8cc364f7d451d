/*
 * Assembles, for the four trade document kinds, the management window's upper list, its two lower
 * grids and the fixed form settings. managementForm keeps a static table built on first call.
 * managementListDef combines that table with the kind's docKind definition and the words from
 * wordsOf into filters, columns, footer sums, export layout and pop-up items. The lower grids take
 * a document number as their only parameter, which managementLines and managementMoneyRows bind
 * through runList.
 */
#include "trade/management.h"

#include "lists/listfilters.h"
#include "trade/tradelists.h"

namespace qv {

namespace {

// The words in which the four lists differ beyond the kinds' own.
struct Words {
    const char *paid;          // "收款金额" / "付款金额"
    const char *due;           // "应收金额" / "应付金额"
    const char *dueBox;        // "应收单", "应付单", "应收金额大于零", "应付金额大于零"
    const char *count;         // "销售数量："
    const char *exportSuffix;  // "销售表"
    int nameWidth;             // the lines' name width
    bool quantityFirst;        // the lines show 数量 before 单价
    bool hideLineNumber;       // the lines' 单号 is hidden
};

// Any kind not named here falls to the last entry, which carries the sales-return words.
Words wordsOf(DocKind kind)
{
    switch (kind) {
    case DocKind::Sales:
        return {"收款金额", "应收金额", "应收单", "销售数量：", "销售表", 170, false, true};
    case DocKind::Purchase:
        return {"付款金额", "应付金额", "应付单", "采购数量：", "采购入库表", 190, false, false};
    case DocKind::PurchaseReturn:
        return {"收款金额", "应收金额", "应收金额大于零", "采购退货数量：", "采购退货表", 190, true, false};
    default:
        return {"付款金额", "应付金额", "应付金额大于零", "销售退货数量：", "销售退货表", 190, true, false};
    }
}

// Turns the UTF-8 literals of Words and the column captions into QString.
QString u8(const char *s) { return QString::fromUtf8(s); }


} // namespace

const ManagementForm &managementForm(DocKind kind)
{
    // Built once on first use and shared by every later call, so the returned reference stays
    // valid for the rest of the program.
    static const std::vector<ManagementForm> forms = [] {
        using P = PrintRoutine;
        std::vector<ManagementForm> f(4);
        f[0] = {DocKind::Purchase, QStringLiteral("TfrmJH_M"), QStringLiteral("采购入库管理"), ManagementItem::ViewSupplier,
                ManagementItem::Pay, QStringLiteral("%1 付款"), QStringLiteral("单号 %1 应付金额 为零，不能付款！"), true,
                {{QStringLiteral("打印采购入库单 &P"), P::PrintIn_CG, true, false},
                 {QStringLiteral("打印采购付款单 &K"), P::CGFK, false, false}}};
        f[1] = {DocKind::PurchaseReturn, QStringLiteral("TfrmCG_O_M"), QStringLiteral("采购退货管理"),
                ManagementItem::ViewSupplier, ManagementItem::Receive, QStringLiteral("%1 收款"),
                QStringLiteral("单号 %1 应收金额 为零，不能收款！"), false,
                {{QStringLiteral("打印采购退货单 &P"), P::PrintIn_CT, false, false}}};
        f[2] = {DocKind::Sales, QStringLiteral("TfrmXS_M"), QStringLiteral("销售出库管理"), ManagementItem::ViewCustomer,
                ManagementItem::Receive, QStringLiteral("%1 收款"), QStringLiteral("单号 %1 应收金额 为零，不能收款！"), true,
                {{QStringLiteral("打印销售出库单 &P"), P::PrintOut_XS, true, false},
                 {QStringLiteral("打印全部销售出库单 &A"), P::PrintOut_XS1, false, true},
                 {QStringLiteral("打印销售收款单 &K"), P::XSSK, false, false},
                 {QStringLiteral("打印销售小票 &X"), P::myPos_XS, false, false}}};
        f[3] = {DocKind::SalesReturn, QStringLiteral("TfrmXS_O_M"), QStringLiteral("销售退货管理"),
                ManagementItem::ViewCustomer, ManagementItem::Pay, QStringLiteral("%1 付款"),
                QStringLiteral("单号 %1 应付金额 为零，不能付款！"), false,
                {{QStringLiteral("打印销售退货单 &P"), P::PrintOut_XT, false, false}}};
        return f;
    }();
    // The table is indexed by the kind's numeric value, so f[i] must hold the form of the kind
    // whose value is i. The entry's own kind field is not consulted.
    return forms[static_cast<size_t>(kind)];
}

ListDef managementListDef(DocKind kind)
{
    const DocKindDef &d = docKind(kind);
    const ManagementForm &form = managementForm(kind);
    const Words w = wordsOf(kind);
    const QString due = QStringLiteral("H.") + d.outstandingColumn;
    const bool storedStates = d.canPreSave; // 预存 and 已删除 belong to the kinds that can pre-save

    ListDef l;
    l.windowClass = form.className;
    l.caption = form.caption;
    // Kinds that keep 预存 and 已删除 list every header with a positive ID and leave deleted ones to
    // the 已删除 filter. The other kinds list live headers only.
    l.source = QStringLiteral("FROM %1 H INNER JOIN SUnits U ON H.UID = U.ID WHERE ").arg(d.header) +
               (storedStates ? QStringLiteral("(H.ID > 0)") : QStringLiteral("(H.theDel = '否')"));
    l.orderBy = QStringLiteral("H.ID DESC");
    const DocumentFilters f = documentFilters(kind, QStringLiteral("theName"), QStringLiteral("H.Remark"));
    // Filters apply in this order. The due box keeps documents whose outstanding column is above
    // zero.
    l.filters = {f.period, f.partner, f.number,  f.ware,  f.handler, f.user,
                 f.remark, flagFilter(u8(w.dueBox), QStringLiteral("due"), QStringLiteral(" AND (%1 > 0)").arg(due)),
                 f.contact, f.phone, f.address};
    if (storedStates) {
        l.filters.push_back(flagFilter(QStringLiteral("预存单"), QStringLiteral("theYC"), QStringLiteral(" AND (H.theYC = '是')")));
        // Live documents unless the box is ticked, and then only deleted ones.
        l.filters.push_back(flagFilter(QStringLiteral("已删除"), QStringLiteral("theDel"),
                                       QStringLiteral(" AND (H.theDel = '是')"), QStringLiteral(" AND (H.theDel = '否')")));
    }
    const TradeListWords k = tradeListWords(kind);
    l.columns = documentColumns(kind, "theName");
    // The kind's own columns come first, then total, paid, due, warehouse, handler, entering user
    // and remark. The remark is narrower where the 预存 column follows it.
    l.columns.insert(l.columns.end(), {
        listColumn("theHJ", "合计金额", QStringLiteral("H.theHJ"), 80, true),
        listColumn("theSJ", w.paid, QStringLiteral("H.theSJ"), 80, true),
        {d.outstandingColumn, u8(w.due), due, 80, false, true},
        listColumn("WName", "仓库名称", QStringLiteral("H.WName"), 80),
        listColumn("UName", "经手人", QStringLiteral("H.UName"), 80),
        listColumn("IName", "录入人", QStringLiteral("H.IName"), 80),
        listColumn("Remark", "备注", QStringLiteral("H.Remark"), storedStates ? 120 : 140),
    });
    if (storedStates)
        l.columns.push_back(listColumn("theYC", "预存", QStringLiteral("H.theYC")));
    // UID, ID and, for pre-saving kinds, theDel are carried with width -1 so the window can read
    // the selected row's keys.
    l.columns.push_back({QStringLiteral("UID"), QStringLiteral("UID"), QStringLiteral("H.UID"), -1, true, false});
    l.columns.push_back({QStringLiteral("ID"), QStringLiteral("ID"), QStringLiteral("H.ID"), -1, true, false});
    if (storedStates)
        l.columns.push_back({QStringLiteral("theDel"), QStringLiteral("theDel"), QStringLiteral("H.theDel"), -1, true, false});
    l.countLabel = u8(w.count);
    // The footer sums the three money columns, each captioned with the kind's paid and due words.
    l.sums = {{QStringLiteral("theHJ"), QStringLiteral("合计金额：")},
              {QStringLiteral("theSJ"), u8(w.paid) + QStringLiteral("：")},
              {d.outstandingColumn, u8(w.due) + QStringLiteral("：")}};

    ExportLayout x;
    x.titleSuffix = u8(w.exportSuffix);
    // Only the two return lists widen the exported remark to 16.
    const bool isReturn = kind == DocKind::PurchaseReturn || kind == DocKind::SalesReturn;
    x.columns = {{u8(k.date), 10, QStringLiteral("myDate"), true},
                 {QStringLiteral("单号"), 12, QStringLiteral("theNum")},
                 {u8(k.partner), 18, QStringLiteral("theName")},
                 {QStringLiteral("联系人"), 12, QStringLiteral("thePro")},
                 {QStringLiteral("联系电话"), 12, QStringLiteral("thePho")},
                 {QStringLiteral("地址"), 18, QStringLiteral("theAdd")},
                 {QStringLiteral("合计金额"), 10, QStringLiteral("theHJ")},
                 {u8(w.paid), 10, QStringLiteral("theSJ")},
                 {u8(w.due), 8, d.outstandingColumn},
                 {QStringLiteral("仓库名称"), 8, QStringLiteral("WName")},
                 {QStringLiteral("经手人"), 8, QStringLiteral("UName")},
                 {QStringLiteral("录入人"), 8, QStringLiteral("IName")},
                 {QStringLiteral("备注"), isReturn ? 16 : 10, QStringLiteral("Remark")}};
    x.totals = {{QStringLiteral("合计金额"), QStringLiteral("theHJ")}, {u8(w.paid), QStringLiteral("theSJ")},
                {u8(w.due), d.outstandingColumn}};
    l.exportLayout = x;

    // Pop-up items follow a fixed order: the prints, viewing the partner, settling, modifying
    // where the form allows it (purchase and sales only), and deleting last.
    for (const ManagementPrint &p : form.prints)
        l.menuItems << p.caption;
    l.menuItems << form.partnerItem << form.settleItem;
    if (form.canModify)
        l.menuItems << ManagementItem::Modify;
    l.menuItems << ManagementItem::Delete;
    return l;
}

ListDef managementLinesDef(DocKind kind)
{
    const DocKindDef &d = docKind(kind);
    const Words w = wordsOf(kind);
    const TradeListWords k = tradeListWords(kind);
    ListDef l;
    // The "?" is the document number, which managementLines binds.
    l.source = QStringLiteral("FROM %1 L INNER JOIN SShop S ON L.SID = S.ID WHERE (L.theNum = ?)").arg(d.lineTable);
    l.orderBy = QStringLiteral("L.ID");
    ListColumn number_ = listColumn("theNum", "单号", QStringLiteral("L.theNum"));
    number_.hidden = w.hideLineNumber;
    l.columns = {number_,
                 listColumn("code", "商品编码", QStringLiteral("S.theNum")),
                 listColumn("theName", "商品名称", QStringLiteral("S.theName"), w.nameWidth),
                 listColumn("theStand", k.model, QStringLiteral("S.theStand"), w.quantityFirst || !w.hideLineNumber ? 80 : 60),
                 listColumn("theUnit", "单位", QStringLiteral("S.theUnit"), 40)};
    // Price and quantity follow the order quantityFirst gives, so both returns show quantity
    // first.
    addPriceAndQuantity(l.columns, kind, "单价", w.quantityFirst);
    l.columns.push_back(listColumn("theSum", "金额", QStringLiteral("L.theSum"), 80, true));
    l.columns.push_back({QStringLiteral("Remark"), QStringLiteral("备注"), QStringLiteral("L.Remark"), -1, true, false});
    l.columns.push_back({QStringLiteral("SID"), QStringLiteral("SID"), QStringLiteral("L.SID"), -1, true, false});
    return l;
}

ListDef managementMoneyDef(DocKind kind)
{
    const DocKindDef &d = docKind(kind);
    // moneyIn chooses between the receipt and the payment captions for the same four columns.
    const bool receipt = d.moneyIn();
    ListDef l;
    l.source = QStringLiteral("FROM %1 WHERE (theNum = ?)").arg(d.settlement);
    l.orderBy = QStringLiteral("ID");
    ListColumn number_ = listColumn("theNum", "单号", QString());
    // The number only selects the rows, so it is hidden in the grid.
    number_.hidden = true;
    l.columns = {number_,
                 listColumn("theDate", receipt ? "收款日期" : "付款日期", d.settlementDate),
                 listColumn("theMoney", receipt ? "收款金额" : "付款金额", QString(), 80, true),
                 listColumn("AName", receipt ? "收款方式" : "付款方式", QString(), 80),
                 listColumn("thePerson", receipt ? "收款人" : "付款人", d.settlementPerson, 80)};
    return l;
}

RowSet managementLines(Database &db, DocKind kind, const QString &number)
{
    // The Condition adds no SQL. It only binds the number to the source's placeholder.
    return runList(db, managementLinesDef(kind), Condition().add(QString(), {number})).rows;
}

RowSet managementMoneyRows(Database &db, DocKind kind, const QString &number)
{
    return runList(db, managementMoneyDef(kind), Condition().add(QString(), {number})).rows;
}

} // namespace qv
