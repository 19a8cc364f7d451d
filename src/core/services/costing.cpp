#include "services/costing.h"

#include "app/session.h"
#include "app/store.h"
#include "db/database.h"
#include "db/statement.h"

namespace qv {

namespace {

// Live purchase-receipt lines of the goods into the warehouse (pre-stored ones included).
const QString historyFrom = QStringLiteral(
    " FROM UJH_List L INNER JOIN UJH H ON L.theNum = H.theNum "
    "WHERE H.theDel = '否' AND L.SID = ? AND H.WName = ?");

// One price out of the purchase history, or the line's own price when there is none.
Money fromHistory(Database &db, const QString &select, int goodsId, const QString &warehouse, Money price)
{
    Statement &q = db.prepared(select);
    Money result = price;
    if (q.run(goodsId, warehouse).next() && !q.isNull(0))
        result = q.money(0);
    q.done();
    return result;
}

// Moving weighted average over what the warehouse held before this line and the line itself.
// A cost of 0 counts as "no cost yet"; a total of nothing or less keeps the old cost.
Money weightedAverage(Database &db, int goodsId, Money quantity, const QString &warehouse, Money price,
                      bool stockPosted, const StockBefore *before)
{
    Money held, cost;
    bool found = false;
    if (before) {
        // The row as a reading now would find it: a posted line has made it if it was not there.
        found = before->exists || stockPosted;
        if (before->exists) {
            held = before->count;
            cost = before->cost;
        }
    } else {
        Statement &q = db.prepared(QStringLiteral("SELECT theCount, theCB FROM UKC WHERE WName = ? AND SID = ?"));
        if (q.run(warehouse, goodsId).next()) {
            found = true;
            held = q.money(0);
            cost = q.money(1);
            if (stockPosted)
                held -= quantity;
        }
        q.done();
    }
    if (found && cost.isZero())
        cost = price;
    const Money total = held + quantity;
    if (total <= Money())
        return cost;
    // A shortfall held before the line counts with its negative quantity, as the average
    // is defined: held −2 at 6.25 and 10 in at 9 give (−12.5 + 90) / 8 = 9.6875.
    return (held * cost + price * quantity) / total;
}

} // namespace

bool isCostMethod(const QString &word)
{
    return costMethods().contains(word);
}

Result<Money> costOfGoodsIn(Database &db, const StoreOptions &options, int goodsId, Money quantity,
                            const QString &warehouse, Money price, bool stockPosted, const StockBefore *before)
{
    const QString &method = options.CostMethod;
    // Refused before anything is written: an unknown word would leave the goods without a cost.
    if (!isCostMethod(method))
        return Refusal{QStringLiteral("成本核算方法“%1”无效，请在系统设置中重新选择！").arg(method), QString()};
    if (method == QStringLiteral("采购单价"))
        return price;
    if (method == QStringLiteral("先进先出"))
        return fromHistory(db, QStringLiteral("SELECT L.thePrice") + historyFrom + QStringLiteral(" ORDER BY L.ID LIMIT 1"),
                           goodsId, warehouse, price);
    if (method == QStringLiteral("后进先出"))
        return fromHistory(db, QStringLiteral("SELECT L.thePrice") + historyFrom + QStringLiteral(" ORDER BY L.ID DESC LIMIT 1"),
                           goodsId, warehouse, price);
    if (method == QStringLiteral("最高单价"))
        return fromHistory(db, QStringLiteral("SELECT MAX(L.thePrice)") + historyFrom, goodsId, warehouse, price);
    if (method == QStringLiteral("最低单价"))
        return fromHistory(db, QStringLiteral("SELECT MIN(L.thePrice)") + historyFrom, goodsId, warehouse, price);
    return weightedAverage(db, goodsId, quantity, warehouse, price, stockPosted, before);
}

void setStockCost(Database &db, int goodsId, const QString &warehouse, Money cost)
{
    // A pre-stored line into a warehouse that never held the goods has no stock row: only the
    // goods cost changes.
    db.prepared(QStringLiteral("UPDATE UKC SET theCB = ? WHERE WName = ? AND SID = ?")).run(cost, warehouse, goodsId);
}

Result<Money> myShopCB(Database &db, const StoreOptions &options, int goodsId, Money quantity,
                       const QString &warehouse, Money price, bool stockPosted, const StockBefore *before)
{
    const Result<Money> cost = costOfGoodsIn(db, options, goodsId, quantity, warehouse, price, stockPosted, before);
    if (!cost)
        return cost;
    db.prepared(QStringLiteral("UPDATE SShop SET theCB = ? WHERE ID = ?")).run(*cost, goodsId);
    setStockCost(db, goodsId, warehouse, *cost);
    return cost;
}

} // namespace qv
