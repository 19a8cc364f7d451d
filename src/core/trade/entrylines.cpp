/*
 * Computes an entry grid's derived cells from the texts the cells hold: a line's amount, a
 * counted-up quantity, the totals block and the outstanding balance. Each parses its texts with
 * Money and runs the arithmetic through orNothing, so an overflow yields an empty result instead
 * of an exception. proposedLinePrice picks a new line's starting price by the rule the window
 * passes.
 */
#include "trade/entrylines.h"

#include "services/numbering.h"

namespace qv {

namespace {

// The arithmetic below throws only when a result leaves the range; here that means "show
// nothing".
template <typename F>
auto orNothing(F &&f) -> std::optional<decltype(f())>
{
    try {
        return f();
    } catch (const MoneyOverflow &) {
        return std::nullopt;
    }
}

} // namespace

std::optional<Money> lineAmount(const QString &price, const QString &quantity, int discountPct)
{
    const auto p = Money::parse(price);
    const auto q = Money::parse(quantity);
    if (!p || !q)
        return std::nullopt;
    return orNothing([&] { return Money::lineAmount(*p, *q, discountPct); });
}

std::optional<Money> countedUp(const QString &quantity)
{
    const auto q = Money::parse(quantity);
    if (!q)
        return std::nullopt;
    return orNothing([&] { return *q + Money::units(1); });
}

GridTotals sumLines(const std::vector<GridLine> &lines, bool amountFollowsPrice)
{
    GridTotals t;
    // The whole loop runs inside one orNothing, so an overflow at any line drops both sums, not
    // just that line. For example, quantities "2" and "3" with amounts "10" and "15" give 5 and
    // 25, while a line with an unparsable cell is skipped without failing the totals.
    const auto sums = orNothing([&] {
        Money quantity, amount;
        for (const GridLine &l : lines) {
            const auto q = Money::parse(l.quantity);
            const auto a = Money::parse(l.amount);
            if (!q || !a || (amountFollowsPrice && l.price.trimmed().isEmpty()))
                continue;
            quantity += *q;
            amount += *a;
        }
        return std::pair{quantity, amount};
    });
    if (!sums) {
        t.fits = false;
        return t;
    }
    t.quantity = sums->first;
    t.amount = sums->second;
    return t;
}

std::optional<Money> outstanding(const QString &total, const QString &received)
{
    const auto t = Money::parse(total);
    // Received goes through parseOrZero, so an empty cell still gives a result: total "100" with
    // received "" gives 100.
    const auto r = Money::parseOrZero(received);
    if (!t || !r)
        return std::nullopt;
    return orNothing([&] { return *t - *r; });
}

std::optional<Money> proposedLinePrice(Database &db, const StoreOptions &options, LinePrice rule,
                                       const GoodsPick &goods, int partnerId)
{
    switch (rule) {
    case LinePrice::SalesProposal:
        return myRetXSPrice(db, options, goods.id, partnerId);
    case LinePrice::PurchaseProposal:
        return myRetJHPrice(db, options, goods.id, partnerId);
    case LinePrice::PurchasePrice:
        return goods.purchasePrice;
    case LinePrice::SalesPrice:
        return goods.salesPrice;
    }
    // Reached only for a rule value outside the four cases, which leaves the price cell empty.
    return std::nullopt;
}

} // namespace qv
