#pragma once

#include "common/result.h"
#include "trade/tradedocument.h"

namespace qv {

class Database;
struct Session;

// Saves a trade document as its entry window's "保存" does: the checks in the document's
// order (the first failing one is the answer, nothing written), then the header, the lines
// with their stock, movement, price and cost postings, and the money side, all in one
// transaction that the checks run inside: an engine error anywhere leaves nothing of the save
// behind (DbError is thrown). Names of warehouse, handler, account and payee must be rows of
// their lists, and the partner a live one.
//
// Beyond the window's own checks, a price, discount, quantity or received amount that is not
// a number, or is below zero, is refused naming its line and column; a discount must be a
// whole percentage. Amounts and totals are computed here from the lines, exactly.
// Returns have no pre-save and are never edited: their preSave flag is ignored, and a myNum
// on them is refused like any number that is not a live pre-saved document of the kind.
Result<TradeSaved> saveTradeDocument(Database &db, const Session &session, DocKind kind, const TradeDocument &doc);

inline Result<TradeSaved> saveSalesIssue(Database &db, const Session &session, const TradeDocument &doc)
{
    return saveTradeDocument(db, session, DocKind::Sales, doc);
}
inline Result<TradeSaved> savePurchaseReceipt(Database &db, const Session &session, const TradeDocument &doc)
{
    return saveTradeDocument(db, session, DocKind::Purchase, doc);
}
inline Result<TradeSaved> savePurchaseReturn(Database &db, const Session &session, const TradeDocument &doc)
{
    return saveTradeDocument(db, session, DocKind::PurchaseReturn, doc);
}
inline Result<TradeSaved> saveSalesReturn(Database &db, const Session &session, const TradeDocument &doc)
{
    return saveTradeDocument(db, session, DocKind::SalesReturn, doc);
}

} // namespace qv
