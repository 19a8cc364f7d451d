/*
 * Builds the statistics windows of purchase, purchase return, sales and sales return documents.
 * Each document kind has a form description naming its header and line tables and its captions. A
 * grouping text chosen in the drop-down maps to an SQL expression. statisticsRows then sums
 * quantity and amount of live document lines by that expression, joining lines (L), headers (H),
 * partners (U) and goods (S). The filters name their columns with those same aliases, so their
 * clauses fit the query.
 */
#include "reports/statistics.h"

#include "app/login.h"
#include "db/database.h"
#include "lists/listfilters.h"
#include "services/numbering.h"

namespace qv {

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

// The grouping items after the partner and the document date: drop-down text, expression.
struct GroupingItem {
    const char *text;
    const char *expression;
    // When set, the grouped values are read as money, as for the unit price.
    bool money = false;
};
// This is the drop-down order after the partner and the date entries, and the order in which
// statisticsGrouping matches texts.
const GroupingItem groupingItems[] = {
    {"单号", "H.theNum"},         {"联系人", "U.thePro"},       {"联系电话", "U.thePho"}, {"地址", "U.theAdd"},
    {"商品分类", "S.theType"},    {"商品编码", "S.theNum"},     {"商品名称", "S.theName"}, {"规格型号", "S.theStand"},
    {"单位", "S.theUnit"},        {"单价", "L.thePrice", true}, {"仓库名称", "H.WName"},  {"经手人", "H.UName"},
};
// Accepted when typed, though the drop-down does not offer it.
const GroupingItem typedOnly{"录入人", "H.IName"};

} // namespace

const StatisticsForm &statisticsForm(DocKind kind)
{
    static const StatisticsForm forms[] = {
        {DocKind::Purchase, QStringLiteral("TfrmBB_CG"), u8("采购入库统计"), QStringLiteral("UJH"),
         QStringLiteral("UJH_List"), u8("采购日期"), u8("供应商"), u8("供  应  商"), u8("采购入库统计表")},
        {DocKind::PurchaseReturn, QStringLiteral("TfrmBB_CT"), u8("采购退货统计"), QStringLiteral("UCG_O"),
         QStringLiteral("UCG_O_List"), u8("退货日期"), u8("供应商"), u8("供  应  商"), u8("采购退货统计表")},
        {DocKind::Sales, QStringLiteral("TfrmBB_XS"), u8("销售出库统计"), QStringLiteral("UXS"),
         QStringLiteral("UXS_List"), u8("销售日期"), u8("客户名称"), u8("客户名称"), u8("销售出库统计表")},
        {DocKind::SalesReturn, QStringLiteral("TfrmBB_XT"), u8("销售退货统计"), QStringLiteral("UXS_O"),
         QStringLiteral("UXS_O_List"), u8("退货日期"), u8("客户名称"), u8("客户名称"), u8("销售退货统计表")},
    };
    // An unknown kind falls back to the purchase form, the first entry.
    for (const StatisticsForm &f : forms)
        if (f.kind == kind)
            return f;
    return forms[0];
}

QStringList statisticsGroupings(const StatisticsForm &form)
{
    // The drop-down starts with the partner caption, then the date caption, then the twelve items.
    QStringList texts{form.partnerCaption, form.dateCaption};
    for (const GroupingItem &g : groupingItems)
        texts << u8(g.text);
    return texts;
}

StatisticsGrouping statisticsGrouping(const StatisticsForm &form, const QString &text)
{
    // The date caption is checked before the items and groups by the header's document date.
    if (text == form.dateCaption)
        return {QStringLiteral("H.myDate"), text};
    for (const GroupingItem &g : groupingItems)
        if (text == u8(g.text))
            return {QString::fromLatin1(g.expression), text, g.money};
    // The typed-only entry is tried last, after every offered item.
    if (text == u8(typedOnly.text))
        return {QString::fromLatin1(typedOnly.expression), text};
    // Any other text, including the partner caption and empty text, groups by partner name under
    // the form's partner caption.
    return {QStringLiteral("U.theName"), form.partnerCaption};
}

ListDef statisticsListDef(const StatisticsForm &form)
{
    // Builds a keyed "contains" filter on a column given by its query alias.
    const auto contains = [](const QString &caption, const char *key, const char *column) {
        return keyed(containsFilter(caption, QString::fromLatin1(column)), key);
    };
    ListDef l;
    l.windowClass = form.windowClass;
    l.caption = form.caption;
    l.filters = {keyed(periodFilter(form.dateCaption, QStringLiteral("H.myDate")), "myDate"),
                 contains(form.partnerBox, "partner", "U.theName"),
                 contains(u8("单        号"), "theNum", "H.theNum"),
                 contains(u8("商品名称"), "goods", "S.theName"),
                 keyed(equalsChoiceFilter(u8("仓库名称"), QStringLiteral("H.WName"), &DBComWare), "WName"),
                 keyed(equalsChoiceFilter(u8("经  手  人"), QStringLiteral("H.UName"), &DBComStaff), "UName"),
                 keyed(equalsChoiceFilter(u8("录  入  人"), QStringLiteral("H.IName"), &DBComUser), "IName"),
                 contains(u8("联  系  人"), "thePro", "U.thePro"),
                 contains(u8("联系电话"), "thePho", "U.thePho"),
                 contains(u8("地        址"), "theAdd", "U.theAdd"),
                 contains(u8("商品编码"), "code", "S.theNum"),
                 contains(u8("规格型号"), "theStand", "S.theStand"),
                 contains(u8("单        位"), "theUnit", "S.theUnit")};
    // The export starts headed by the partner caption, matching the default grouping.
    l.exportLayout = statisticsExport(form, form.partnerCaption);
    return l;
}

ExportLayout statisticsExport(const StatisticsForm &form, const QString &groupingName)
{
    ExportLayout x;
    x.titleSuffix = form.exportSuffix;
    // The fields item, qty and amount are the aliases statisticsRows selects.
    x.columns = {{groupingName, 20, QStringLiteral("item"), false},
                 {u8("数量"), 8, QStringLiteral("qty"), false},
                 {u8("金额"), 8, QStringLiteral("amount"), false}};
    x.landscape = false;
    return x;
}

RowSet statisticsRows(Database &db, const StatisticsForm &form, const StatisticsGrouping &grouping,
                      const Condition &where)
{
    // The grouping expression is written into the SQL text twice, not bound, and comes only from
    // statisticsGrouping's fixed tables. where.sql follows the theDel clause directly, so each of
    // its clauses has to begin with AND. ORDER BY 1 sorts by the grouped item.
    const QString sql = QStringLiteral("SELECT %1 AS item, SUM(L.theCount) AS qty, SUM(L.theSum) AS amount "
                                       "FROM %2 L INNER JOIN %3 H ON L.theNum = H.theNum "
                                       "INNER JOIN SUnits U ON H.UID = U.ID INNER JOIN SShop S ON L.SID = S.ID "
                                       "WHERE (H.theDel = '否')")
                            .arg(grouping.expression, form.lines, form.header) +
                        where.sql + QStringLiteral(" GROUP BY %1 ORDER BY 1").arg(grouping.expression);
    // These columns are fetched as money. A price grouping adds the item column too.
    QSet<QString> money{QStringLiteral("qty"), QStringLiteral("amount")};
    if (grouping.money)
        money.insert(QStringLiteral("item"));
    RowSet rows = fetchRows(db, sql, where.values, money);
    const QString titles[] = {grouping.name, u8("数量"), u8("金额")};
    // Each SQL alias is kept as the field, and the shown name becomes its heading. The bound of 3
    // guards a result with fewer columns.
    for (size_t i = 0; i < rows.columns.size() && i < 3; ++i) {
        rows.columns[i].field = rows.columns[i].name;
        rows.columns[i].name = titles[i];
    }
    return rows;
}

} // namespace qv
