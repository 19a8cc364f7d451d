#pragma once

#include <QString>

namespace qv {

class Database;

// Where the book's running balances started (table QBaseline). The partner entry writes a
// partner's opening balances straight into its running balances, and data clearing leaves
// stock and balances without the documents that made them; the book check compares each
// balance with its recorded opening plus everything posted since, so these record the
// opening at the moments nothing else in the book would say it.
//
// Each records the balance as it stands less what the rows now in the book account for, so
// that the book is sound at that moment by definition; call it inside the transaction of the
// action that sets the balance. A book made before the table existed gets it here.

// A partner's opening receivable and payable: the partner entry after inserting (or after
// editing its balances).
void recordPartnerBaseline(Database &db, int partnerId);

// A warehouse's opening stock of a goods: after its stock row is removed or set without a
// movement record.
void recordStockBaseline(Database &db, const QString &warehouse, int goodsId);

// After data clearing: every stock row, every partner's balances, and whatever the movement
// record and money log still hold of documents that are gone, become the new starting point.
// Earlier baselines are replaced.
void recordBaselineAfterClearing(Database &db);

} // namespace qv
