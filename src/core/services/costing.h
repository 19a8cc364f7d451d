#pragma once

#include "common/money.h"
#include "common/result.h"

#include <QString>

namespace qv {

class Database;
struct StoreOptions;

// True for one of the six cost words of the store settings.
bool isCostMethod(const QString &word);

// The receiving warehouse's stock row of the goods as it stood before the line's quantity went
// in, for a caller that keeps it (a save reads each row once).
struct StockBefore {
    bool exists = false;
    Money count, cost;
};

// Sets the cost price of goods coming in at a known price (purchase receipt lines, assembly
// goods in), by the store's cost method, into SShop.theCB and the receiving warehouse's
// UKC.theCB, and gives it back. stockPosted tells whether the line's quantity is already in the
// stock row (false for a pre-stored receipt line). The moving average reads the stock row
// unless `before` is given. A cost word outside the six is refused before anything is
// written; callers inside a transaction let it roll back.
Result<Money> myShopCB(Database &db, const StoreOptions &options, int goodsId, Money quantity,
                       const QString &warehouse, Money price, bool stockPosted, const StockBefore *before = nullptr);

// The same in two steps, for a caller that writes the goods' cost together with its other
// columns: the cost worked out (or the refusal), nothing written; then the cost written into the
// warehouse's stock row (SShop.theCB is the caller's to write).
Result<Money> costOfGoodsIn(Database &db, const StoreOptions &options, int goodsId, Money quantity,
                            const QString &warehouse, Money price, bool stockPosted, const StockBefore *before = nullptr);
void setStockCost(Database &db, int goodsId, const QString &warehouse, Money cost);

} // namespace qv
