#pragma once

#include "common/money.h"
#include "trade/entrysearch.h"

#include <QString>
#include <optional>
#include <vector>

namespace qv {

class Database;
struct StoreOptions;

// The arithmetic of an entry window's line grid, on the texts its cells hold. Nothing here
// throws or wraps: a cell whose value no money column can hold shows nothing, and the save
// names it when it is saved.

// price × quantity × discount / 100, rounded once; nothing while a cell is no number (yet)
// or the amount would leave the range.
std::optional<Money> lineAmount(const QString &price, const QString &quantity, int discountPct = 100);

// A goods entered again on the line that holds it counts that line up by one; nothing when
// the quantity is no number or already at the top of the range.
std::optional<Money> countedUp(const QString &quantity);

// The totals block: the quantity and the amount of the lines that carry goods. A line counts
// when its quantity and its amount are numbers, and on grids whose amount follows from a price
// (the discount grid), when its price is filled in too.
struct GridLine {
    QString price, quantity, amount;
};
struct GridTotals {
    Money quantity, amount;
    bool fits = true; // false: a sum left the range; the totals show nothing
};
GridTotals sumLines(const std::vector<GridLine> &lines, bool amountFollowsPrice);

// What is left outstanding: the total less what is received now (empty received reads 0).
std::optional<Money> outstanding(const QString &total, const QString &received);

// Nothing when the proposal is unknown: the price cell stays empty for the user to fill.
std::optional<Money> proposedLinePrice(Database &db, const StoreOptions &options, LinePrice rule,
                                       const GoodsPick &goods, int partnerId);

} // namespace qv
