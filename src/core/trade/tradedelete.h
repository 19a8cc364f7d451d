#pragma once

#include "common/result.h"
#include "documents/dockinds.h"
#include "services/belowzero.h"

#include <QString>

namespace qv {

class Database;
struct Session;

// Deletes a trade document as its management list's "删除 &D" does, after the question:
// the header is marked deleted (rows are never removed) and, when the document was posted,
// its postings are reversed by its kind's row: the partner's balance by what the document
// still had outstanding, the stock of every line with its "…删除" movement row, and a "…删除"
// money-log row for every money row settled on it (the one taken with the document and any
// later ones). Movement and money rows carry WorkDate and CurUser.
//
// One transaction: the document, its outstanding amount, its lines and money rows are read
// inside it, so a document deleted meanwhile by another window is refused, never reversed
// twice, and an engine error leaves it live with nothing reversed. Needs CanDelete (a silent
// refusal otherwise). Where the store forbids negative stock and the reversal would leave a
// warehouse below zero, nothing is written without `consent`: the refusal (field
// BelowZeroField) carries the question naming each goods item and the stock left. Returns the
// header's ID.
Result<int> deleteTradeDocument(Database &db, const Session &session, DocKind kind, const QString &number,
                                BelowZeroConsent consent);

} // namespace qv
