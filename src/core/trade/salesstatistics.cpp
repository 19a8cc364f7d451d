/*
 * Builds the customer-by-goods sales table in four queries. The first three reuse the sales detail
 * query's source and condition. The first fixes the columns, one per goods and price. The second
 * fixes the rows, one per customer, warehouse and handler, with their summed quantity and amount.
 * The third fills every cell at once. The fourth adds what was received and is receivable on live
 * sales documents. Two maps from keys to vector positions tie each later query's results to the
 * rows and columns built earlier.
 */
#include "trade/salesstatistics.h"

#include "db/database.h"
#include "db/values.h"
#include "trade/details.h"

#include <QHash>
#include <map>
#include <tuple>

namespace qv {

namespace {

using GroupKey = std::tuple<int, QString, QString>;        // customer, warehouse, handler
using ColumnKey = std::pair<int, qint64>;                  // goods, raw price

} // namespace

SalesStatistics salesStatistics(Database &db, const Condition &where,
                                const std::optional<std::pair<QDate, QDate>> &period)
{
    // Appending the caller's condition to the detail's own source makes every grouped query see
    // the same lines as the detail list.
    const QString source = detailListDef(DocKind::Sales).source + where.sql;
    SalesStatistics out;

    // Keyed by goods id and raw price, so a goods sold at 5.00 and at 6.00 gets two columns, and
    // each cell finds its own.
    std::map<ColumnKey, size_t> columnOf;
    QSqlQuery g = db.exec(QStringLiteral("SELECT L.SID, S.theNum, S.theName, S.theStand, S.theUnit, L.thePrice ") + source +
                              QStringLiteral(" GROUP BY S.theNum, S.theName, S.theStand, S.theUnit, L.thePrice, L.SID "
                                             "ORDER BY S.theNum, S.theName, S.theStand, S.theUnit, L.thePrice, L.SID"),
                          where.values);
    while (g.next()) {
        SalesStatistics::GoodsColumn c{g.value(0).toInt(), textOf(g.value(1)), textOf(g.value(2)), textOf(g.value(3)),
                                       textOf(g.value(4)), Money::fromDb(g.value(5))};
        columnOf[{c.goodsId, c.price.raw()}] = out.goods.size();
        out.goods.push_back(c);
    }

    std::map<GroupKey, size_t> rowOf;
    QSqlQuery r = db.exec(
        QStringLiteral("SELECT H.UID, U.theName, U.thePro, U.thePho, U.theAdd, H.WName, H.UName, SUM(L.theCount), "
                       "SUM(L.theSum) ") +
            source +
            QStringLiteral(" GROUP BY U.theName, U.thePro, U.thePho, U.theAdd, H.UID, H.WName, H.UName "
                           "ORDER BY U.theName, U.thePro, U.thePho, U.theAdd, H.UID, H.WName, H.UName"),
        where.values);
    while (r.next()) {
        SalesStatistics::CustomerRow row;
        row.partnerId = r.value(0).toInt();
        row.name = textOf(r.value(1));
        row.contact = textOf(r.value(2));
        row.phone = textOf(r.value(3));
        row.address = textOf(r.value(4));
        row.warehouse = textOf(r.value(5));
        row.handler = textOf(r.value(6));
        row.quantity = Money::fromDb(r.value(7));
        row.amount = Money::fromDb(r.value(8));
        // Each row starts with one zero per column, so a goods the group never bought stays zero.
        row.perGoods.assign(out.goods.size(), Money());
        rowOf[{row.partnerId, row.warehouse, row.handler}] = out.rows.size();
        out.rows.push_back(std::move(row));
    }

    // Every cell at once: the quantity of each group's goods at each price.
    QSqlQuery cells = db.exec(QStringLiteral("SELECT H.UID, H.WName, H.UName, L.SID, L.thePrice, SUM(L.theCount) ") + source +
                                  QStringLiteral(" GROUP BY H.UID, H.WName, H.UName, L.SID, L.thePrice"),
                              where.values);
    // A cell whose row or column key is not found is skipped.
    while (cells.next()) {
        const auto rowIt = rowOf.find({cells.value(0).toInt(), textOf(cells.value(1)), textOf(cells.value(2))});
        const auto colIt = columnOf.find({cells.value(3).toInt(), cells.value(4).toLongLong()});
        if (rowIt != rowOf.end() && colIt != columnOf.end())
            out.rows[rowIt->second].perGoods[colIt->second] = Money::fromDb(cells.value(5));
    }

    // What was received and is still owed on the group's documents of the period.
    Condition docs;
    // This condition carries the FROM clause itself. It ignores the detail's other filters and,
    // when a period is given, keeps only documents dated within it, compared as yyyy-MM-dd text.
    docs.add(QStringLiteral(" FROM UXS WHERE (theDel = '否')"));
    if (period)
        docs.add(QStringLiteral(" AND (myDate BETWEEN ? AND ?)"),
                 {period->first.toString(QStringLiteral("yyyy-MM-dd")), period->second.toString(QStringLiteral("yyyy-MM-dd"))});
    QSqlQuery money = db.exec(QStringLiteral("SELECT UID, WName, UName, SUM(theSJ), SUM(theYS)") + docs.sql +
                                  QStringLiteral(" GROUP BY UID, WName, UName"),
                              docs.values);
    while (money.next()) {
        const auto rowIt = rowOf.find({money.value(0).toInt(), textOf(money.value(1)), textOf(money.value(2))});
        // A group with documents but no lines under the detail's condition has no row and is
        // skipped. A row without documents keeps zero received and receivable.
        if (rowIt == rowOf.end())
            continue;
        out.rows[rowIt->second].received = Money::fromDb(money.value(3));
        out.rows[rowIt->second].receivable = Money::fromDb(money.value(4));
    }
    return out;
}

} // namespace qv
