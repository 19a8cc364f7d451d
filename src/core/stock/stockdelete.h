#pragma once

#include "common/result.h"
#include "documents/dockinds.h"
#include "services/belowzero.h"

#include <QString>

namespace qv {

class Database;
struct Session;

// Deletes a transfer, loss, surplus or assembly as its management list's "删除 &D" does, after
// the question: the header is marked deleted (rows are never removed) and every line moves its
// stock back, each side with its "…删除" movement row (a transfer line: back into the source,
// then out of the target; an assembly: the goods out back in, then the goods in back out). A
// delete may take stock below zero, but where the store forbids negative stock only with
// `consent`: without it the refusal (field BelowZeroField) carries the question naming each
// goods item and the stock it would be left with, and nothing is written. The cost an assembly
// gave its goods in stays.
//
// One transaction that reads the document inside it: a document deleted meanwhile by another
// window is refused, never reversed twice, and an engine error leaves it live with nothing
// reversed. Needs CanDelete (a silent refusal otherwise). Returns the header's ID.
Result<int> deleteStockDocument(Database &db, const Session &session, DocKind kind, const QString &number,
                                BelowZeroConsent consent);

} // namespace qv
