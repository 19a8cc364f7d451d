/*
 * Caches one warehouse's UKC rows (count and cost) so that a save or a delete reads each pair
 * once, and each posting sees the count the previous one left. readAll can fetch a batch up front,
 * of() reads any other pair on its own, and move() posts through moveStock and keeps the count it
 * returns.
 */
#include "services/stockrows.h"

#include "db/database.h"
#include "db/dialect.h"
#include "db/statement.h"
#include "services/ledgers.h"

#include <QSet>
#include <QSqlQuery>
#include <QStringList>

namespace qv {

StockRows::Row &StockRows::of(int goods)
{
    auto it = rows_.find(goods);
    if (it != rows_.end())
        return *it;
    // A pair with no UKC row is cached as Row{} (exists false, count and cost zero), so asking for
    // it again issues no query.
    Row row;
    Statement &q = db_.prepared(QStringLiteral("SELECT theCount, theCB FROM UKC WHERE WName = ? AND SID = ?"));
    if (q.run(warehouse_, goods).next())
        row = {true, q.money(0), q.money(1)};
    q.done();
    return *rows_.insert(goods, row);
}

void StockRows::readAll(const std::vector<int> &goods)
{
    if (!sql::readRowsTogether(db_))
        return;
    QStringList marks;
    QVariantList values{warehouse_};
    QSet<int> asked;
    for (const int g : goods) {
        // Cached and repeated goods are skipped: for goods {5, 7, 5} with 7 already kept, the
        // statement asks only for 5.
        if (rows_.contains(g) || asked.contains(g))
            continue;
        asked.insert(g);
        marks << QStringLiteral("?");
        values << g;
    }
    if (asked.isEmpty())
        return;
    QSqlQuery q = db_.exec(QStringLiteral("SELECT SID, theCount, theCB FROM UKC WHERE WName = ? AND SID IN (%1)")
                               .arg(marks.join(QStringLiteral(", "))),
                           values);
    while (q.next()) {
        const int g = q.value(0).toInt();
        rows_.insert(g, {true, Money::fromDb(q.value(1)), Money::fromDb(q.value(2))});
        asked.remove(g);
    }
    // Goods the query did not return are kept as missing, so of() will not query them again.
    for (const int g : asked)
        rows_.insert(g, Row{}); // no stock row yet
}

void StockRows::move(const Session &session, const QString &kind, const QString &number, int goods, Money quantity,
                     Money price, bool in)
{
    Row &row = of(goods);
    // moveStock gets the count before the line and returns the count after it, which replaces the
    // kept count for the next line of the same goods.
    row.count = moveStock(db_, session, kind, number, warehouse_, goods, quantity, price, in, row.count);
    if (!row.exists)
        row = {true, row.count, Money()};
}

std::vector<MovedLine> movedLines(Database &db, const QString &table, const QString &number, const QString &orderBy)
{
    std::vector<MovedLine> lines;
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT SID, theCount, thePrice FROM %1 WHERE theNum = ? ORDER BY %2").arg(table, orderBy), {number});
    while (q.next())
        lines.push_back({q.value(0).toInt(), Money::fromDb(q.value(1)), Money::fromDb(q.value(2))});
    return lines;
}

std::vector<int> goodsOf(const std::vector<MovedLine> &lines)
{
    std::vector<int> goods;
    goods.reserve(lines.size());
    for (const MovedLine &l : lines)
        goods.push_back(l.goods);
    return goods;
}

} // namespace qv
