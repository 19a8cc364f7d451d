/*
 * Supplies the pieces the trade document lists share: each kind's captions, the header and partner
 * columns, the filter boxes and the line price/quantity columns. Columns and filters name their
 * SQL by the aliases H for the header, U for the partner and L for the line, so any list query
 * using them must join under those aliases. The functions hold no state and may be called in any
 * order.
 */
#include "trade/tradelists.h"

#include "app/login.h"
#include "lists/listfilters.h"
#include "services/numbering.h"

namespace qv {

namespace {

// Captions are Chinese text kept in UTF-8 literals, so they go through fromUtf8; keys and column
// names are ASCII and use fromLatin1.
QString u8(const char *s) { return QString::fromUtf8(s); }

} // namespace

TradeListWords tradeListWords(DocKind kind)
{
    // Every kind not named here, returns included, falls to the default: the return date caption
    // with customer wording. The spaces inside captions pad the short ones to a common width.
    switch (kind) {
    case DocKind::Sales: return {"销售日期", "客户名称", "客户名称", "规格型号", "规格型号"};
    case DocKind::Purchase: return {"采购日期", "供  应  商", "供应商", "规格", "规        格"};
    case DocKind::PurchaseReturn: return {"退货日期", "供  应  商", "供应商", "规格", "规        格"};
    default: return {"退货日期", "客户名称", "客户名称", "规格型号", "规格型号"};
    }
}

std::vector<ListColumn> documentColumns(DocKind kind, const char *partnerField)
{
    const TradeListWords w = tradeListWords(kind);
    return {
        listColumn("myDate", w.date, QStringLiteral("H.myDate")),
        // Wide enough for a whole number: "XS240315-0001".
        listColumn("theNum", "单号", QStringLiteral("H.theNum"), 110),
        listColumn(partnerField, w.partner, QStringLiteral("U.theName"), 160),
        listColumn("thePro", "联系人", QStringLiteral("U.thePro"), 80),
        listColumn("thePho", "联系电话", QStringLiteral("U.thePho"), 120),
        listColumn("theAdd", "地址", QStringLiteral("U.theAdd"), 160),
    };
}

DocumentFilters documentFilters(DocKind kind, const QString &partnerKey, const QString &remarkColumn)
{
    const TradeListWords w = tradeListWords(kind);
    const auto contains = [](const char *caption, const char *key, const char *column) {
        return keyed(containsFilter(u8(caption), QString::fromLatin1(column)), QString::fromLatin1(key));
    };
    const auto choice = [](const char *caption, const char *key, const char *column,
                           QStringList (*choices)(Database &)) {
        return keyed(equalsChoiceFilter(u8(caption), QString::fromLatin1(column), choices), QString::fromLatin1(key));
    };
    // Aggregate initialisation: the order below must match the member order of DocumentFilters
    // (period, partner, number, ware, handler, user, remark, contact, phone, address), or a filter
    // lands in the wrong member.
    return {
        keyed(periodFilter(u8(w.date), QStringLiteral("H.myDate")), QStringLiteral("myDate")),
        nameOrPinyinFilterOn(u8(w.partnerBox), partnerKey, QStringLiteral("U")),
        contains("单        号", "theNum", "H.theNum"),
        choice("仓库名称", "WName", "H.WName", &DBComWare),
        choice("经  手  人", "UName", "H.UName", &DBComStaff),
        choice("录  入  人", "IName", "H.IName", &DBComUser),
        keyed(containsFilter(u8("备        注"), remarkColumn), QStringLiteral("Remark")),
        contains("联  系  人", "thePro", "U.thePro"),
        contains("联系电话", "thePho", "U.thePho"),
        contains("地        址", "theAdd", "U.theAdd"),
    };
}

void addPriceAndQuantity(std::vector<ListColumn> &columns, DocKind kind, const char *priceTitle, bool quantityFirst)
{
    const ListColumn price = listColumn("thePrice", priceTitle, QStringLiteral("L.thePrice"), 60, true);
    const ListColumn quantity = listColumn("theCount", "数量", QStringLiteral("L.theCount"), 60, true);
    // With quantityFirst, the discount column is never added, even for a kind that has one.
    if (quantityFirst) {
        columns.push_back(quantity);
        columns.push_back(price);
        return;
    }
    columns.push_back(price);
    if (docKind(kind).hasDiscount)
        columns.push_back(listColumn("theZK", "折扣", QStringLiteral("L.theZK"), 40));
    columns.push_back(quantity);
}

} // namespace qv
