#pragma once

#include "app/session.h"
#include "trade/tradedocument.h"

#include <QString>

namespace qv {

class Database;

// The warehouse holding the most stock rows: where the sampled documents take their goods.
QString busiestWarehouse(Database &db);

// A document of up to `lines` lines over goods spread through the book, each with at least 2
// on hand in the warehouse, 1.5 of each, at the goods' sales price and discount (sales) or
// purchase price (purchase); the first live partner that is not of the excluded type; paid in
// full. The handler, account and payee are the session's defaults.
TradeDocument sampleTradeDocument(Database &db, const Session &session, const QString &warehouse,
                                  const QString &excludedPartnerType, bool sales, int lines);

} // namespace qv
