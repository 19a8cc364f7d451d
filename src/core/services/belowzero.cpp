/*
 * Tracks the stock a delete moves and phrases the question asked when some of it ends below zero.
 * Callers note each warehouse and goods pair before its first move, either by reading the stock or
 * by giving it. leftBelowZero then compares each noted pair with its stock afterwards, in noting
 * order, and belowZeroQuestion joins the results into one confirmation text.
 */
#include "services/belowzero.h"

#include "db/database.h"
#include "db/values.h"
#include "services/postings.h"

#include <QStringList>

namespace qv {

QString belowZeroQuestion(const std::vector<StockLeftBelowZero> &items)
{
    QStringList lines;
    for (const StockLeftBelowZero &i : items)
        lines << QStringLiteral("%1 在 %2 的库存将为 %3").arg(i.goods, i.warehouse, i.left.toString());
    return QStringLiteral("删除后 ") + lines.join(QStringLiteral("，\n")) + QStringLiteral("，确定删除吗？");
}

void StockWatch::note(Database &db, const QString &warehouse, int goodsId)
{
    // Only the first note of a pair reads the stock; a later read would see a value already moved.
    if (!index_.contains(std::pair{warehouse, goodsId}))
        note(warehouse, goodsId, myRetKC(db, warehouse, goodsId));
}

void StockWatch::note(const QString &warehouse, int goodsId, Money before)
{
    // A duplicate pair keeps its first before value.
    if (index_.emplace(std::pair{warehouse, goodsId}, noted_.size()).second)
        noted_.push_back({warehouse, goodsId, before});
}

std::vector<StockLeftBelowZero> StockWatch::leftBelowZero(Database &db) const
{
    return leftBelowZero(db, [&db](const QString &warehouse, int goodsId) { return myRetKC(db, warehouse, goodsId); });
}

std::vector<StockLeftBelowZero> StockWatch::leftBelowZero(Database &db,
                                                          const std::function<Money(const QString &, int)> &afterOf) const
{
    std::vector<StockLeftBelowZero> out;
    for (const Noted &n : noted_) {
        const Money after = afterOf(n.warehouse, n.goodsId);
        // Stock already below zero that the delete raises, or leaves as it was, asks nothing.
        if (after.isNegative() && after < n.before)
            out.push_back({textOf(db.scalar(QStringLiteral("SELECT theName FROM SShop WHERE ID = ?"), {n.goodsId})),
                           n.warehouse, after});
    }
    return out;
}

} // namespace qv
