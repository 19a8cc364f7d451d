/*
 * Builds both balance queries from one side flag. makeForm fills in the receivable or payable
 * wording, column and money kind. balanceForm keeps one form of each side for the program's life,
 * and balanceListDef turns a form into the list definition of partners with that balance.
 */
#include "settlement/balances.h"

#include "lists/listfilters.h"

namespace qv {

namespace {

BalanceForm makeForm(BalanceSide side)
{
    // Receivable lists every partner type except 供应商 and opens a receipt; payable leaves out 客户
    // and opens a payment.
    const bool ys = side == BalanceSide::Receivable;
    BalanceForm f{.side = side, .moneyKind = ys ? DocKind::Receipt : DocKind::Payment};
    f.className = ys ? QStringLiteral("TfrmUnits_YS") : QStringLiteral("TfrmUnits_YF");
    f.caption = ys ? QStringLiteral("应收查询") : QStringLiteral("应付查询");
    f.column = ys ? QStringLiteral("theYS") : QStringLiteral("theYF");
    f.title = ys ? QStringLiteral("应收金额") : QStringLiteral("应付金额");
    f.excludedType = ys ? QStringLiteral("供应商") : QStringLiteral("客户");
    f.moneyItem = ys ? QStringLiteral("收款录入") : QStringLiteral("付款录入");
    f.exportSuffix = ys ? QStringLiteral("应收表") : QStringLiteral("应付表");
    return f;
}

} // namespace

const BalanceForm &balanceForm(BalanceSide side)
{
    // These are function-local statics: each form is built once, on the first call, and the
    // reference returned stays valid afterwards.
    static const BalanceForm receivable = makeForm(BalanceSide::Receivable);
    static const BalanceForm payable = makeForm(BalanceSide::Payable);
    return side == BalanceSide::Receivable ? receivable : payable;
}

ListDef balanceListDef(BalanceSide side)
{
    const BalanceForm &f = balanceForm(side);
    ListDef l;
    l.windowClass = f.className;
    l.caption = f.caption;
    // The excluded type is one of the two words above, never typed text.
    l.source = QStringLiteral("FROM SUnits WHERE (theType <> '%1') AND (theDel = '否')").arg(f.excludedType);
    l.orderBy = QStringLiteral("ID DESC");
    l.filters = {
        nameOrPinyinFilter(QStringLiteral("单位名称")),
        containsFilter(QStringLiteral("联  系  人"), QStringLiteral("thePro")),
        containsFilter(QStringLiteral("联系电话"), QStringLiteral("thePho")),
        containsFilter(QStringLiteral("地        址"), QStringLiteral("theAdd")),
        containsFilter(QStringLiteral("备        注"), QStringLiteral("Remark")),
    };
    l.columns = {
        {QStringLiteral("theType"), QStringLiteral("单位类型")},
        {QStringLiteral("theName"), QStringLiteral("单位名称"), {}, 200},
        {QStringLiteral("thePro"), QStringLiteral("联系人"), {}, 120},
        {QStringLiteral("thePho"), QStringLiteral("联系电话"), {}, 160},
        {QStringLiteral("theAdd"), QStringLiteral("地址"), {}, 200},
        {QStringLiteral("Remark"), QStringLiteral("备注"), {}, 130},
        {f.column, f.title, {}, 80, false, true},
        hiddenColumn(QStringLiteral("ID")),
    };
    l.countLabel = QStringLiteral("往来单位数量：");
    // The count-and-sum line adds up the same balance column the list shows, titled with the
    // side's title and a full-width colon.
    l.sums = {{f.column, f.title + QStringLiteral("：")}};

    ExportLayout x;
    x.titleSuffix = f.exportSuffix;
    x.columns = {{QStringLiteral("单位名称"), 30, QStringLiteral("theName")},
                 {QStringLiteral("联系人"), 12, QStringLiteral("thePro")},
                 {QStringLiteral("联系电话"), 20, QStringLiteral("thePho")},
                 {QStringLiteral("地址"), 20, QStringLiteral("theAdd")},
                 {QStringLiteral("备注"), 22, QStringLiteral("Remark")},
                 {f.title, 8, f.column}};
    x.totals = {{f.title, f.column}};
    l.exportLayout = x;
    // The pop-up offers the side's money entry, a separator and the statement item, in that order.
    l.menuItems = {f.moneyItem, MenuSeparator, StatementItem};
    return l;
}

} // namespace qv
