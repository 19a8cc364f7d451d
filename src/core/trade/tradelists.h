#pragma once

#include "documents/dockinds.h"
#include "lists/listdef.h"

#include <vector>

namespace qv {

// What the lists of the trade documents (management lists and detail queries) share: the
// words of each kind, the columns of a document's header and partner, the filter boxes over
// them, and the price and quantity columns of its lines.

struct TradeListWords {
    const char *date;       // "销售日期", "采购日期", "退货日期"
    const char *partnerBox; // the filter's caption: "客户名称", "供  应  商"
    const char *partner;    // the column's title: "客户名称", "供应商"
    const char *model;      // the lines' model heading: "规格型号" or "规格"
    const char *modelBox;   // its filter caption: "规格型号" or "规        格"
};
TradeListWords tradeListWords(DocKind kind);

// 日期, 单号, the partner and its contact, telephone and address, read from the header H and the
// partner U; `partnerField` names the partner's column.
std::vector<ListColumn> documentColumns(DocKind kind, const char *partnerField);

// The filter boxes both kinds of list have, keyed as their columns: the period "myDate", the
// partner by name or pinyin (keyed `partnerKey`), "theNum", "WName", "UName", "IName",
// "thePro", "thePho", "theAdd", and the remark over `remarkColumn` ("Remark").
struct DocumentFilters {
    ListFilter period, partner, number, ware, handler, user, remark, contact, phone, address;
};
DocumentFilters documentFilters(DocKind kind, const QString &partnerKey, const QString &remarkColumn);

// A line's price (titled `priceTitle`), its discount where the kind has one, and its quantity,
// in the order the list shows them; read from the line L.
void addPriceAndQuantity(std::vector<ListColumn> &columns, DocKind kind, const char *priceTitle, bool quantityFirst);

} // namespace qv
