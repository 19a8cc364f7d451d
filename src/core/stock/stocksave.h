#pragma once

#include "common/result.h"
#include "stock/stockdocument.h"

namespace qv {

class Database;
struct Session;

// Saves a transfer, loss, surplus or assembly as its entry window's "保存" does: the checks in
// the member's order (the first failing one is the answer, nothing written), then the header,
// and for each line in row order its line row, the stock of each warehouse it moves and the
// movement row after it; an assembly's goods in then take their cost by the store's cost
// method. One transaction, which the checks run inside: an engine error anywhere leaves
// nothing of the save behind (DbError is thrown).
//
// Beyond the window's checks: warehouses and handler must be rows of their lists; a price or
// quantity that is not a number, or is below zero, is refused naming its line and column;
// amounts and totals are computed here, exactly. A goods standing on two lines is checked
// against what the first leaves. A transfer gives the goods it moves into a warehouse where
// they have no cost (a new stock row) the cost of the warehouse they came from.
Result<StockSaved> saveStockDocument(Database &db, const Session &session, DocKind kind, const StockDocument &doc);

} // namespace qv
