/*
 * Builds sample trade documents for benchmarks from whatever the open book already holds.
 * busiestWarehouse picks the warehouse with the most stock rows, and callers pass that warehouse
 * to sampleTradeDocument. sampleTradeDocument reads a partner, the session defaults and up to
 * `lines` stocked goods. It then totals the lines into the header's received amount.
 */
#include "tradesample.h"

#include "common/money.h"
#include "db/database.h"

#include <QDate>
#include <QSqlQuery>

namespace qv {

QString busiestWarehouse(Database &db)
{
    // Ties between warehouses with equal row counts go to whichever group the database returns
    // first.
    return db.scalar(QStringLiteral("SELECT WName FROM UKC GROUP BY WName ORDER BY COUNT(*) DESC LIMIT 1")).toString();
}

TradeDocument sampleTradeDocument(Database &db, const Session &session, const QString &warehouse,
                                  const QString &excludedPartnerType, bool sales, int lines)
{
    TradeDocument doc;
    TradeHeader &h = doc.header;
    // With no partner left after the exclusion, partnerId and partnerName keep TradeHeader's
    // defaults.
    QSqlQuery p = db.exec(QStringLiteral("SELECT ID, theName FROM SUnits WHERE theType <> ? AND theDel = '否' "
                                         "ORDER BY ID LIMIT 1"),
                          {excludedPartnerType});
    if (p.next()) {
        h.partnerId = p.value(0).toInt();
        h.partnerName = p.value(1).toString();
    }
    // WorkDate is kept as yyyy-MM-dd; any other text gives an invalid QDate here.
    h.date = QDate::fromString(session.WorkDate, QStringLiteral("yyyy-MM-dd"));
    h.warehouse = warehouse;
    // Empty session defaults fall back to fixed words, so the header never carries an empty
    // handler, account or payee.
    h.handler = session.DefHandler.isEmpty() ? QStringLiteral("店小二") : session.DefHandler;
    h.account = session.DefAccount.isEmpty() ? QStringLiteral("现金") : session.DefAccount;
    h.person = session.DefPayee.isEmpty() ? QStringLiteral("掌柜") : session.DefPayee;

    // Ordering by ID modulo 97 before ID interleaves stock rows from across the table instead of
    // taking the lowest IDs: IDs 1, 98 and 2 sort as 1, 98, 2. Only rows with at least two on hand
    // qualify.
    QSqlQuery g = db.exec(QStringLiteral("SELECT S.ID, S.theNum, S.theName, S.theXS, S.theJH, S.theZK FROM UKC K "
                                         "JOIN SShop S ON S.ID = K.SID WHERE K.WName = ? AND K.theCount >= ? "
                                         "AND S.theDel = '否' ORDER BY K.ID % 97, K.ID LIMIT ?"),
                          {warehouse, Money::units(2).toDb(), lines});
    Money total;
    while (g.next()) {
        TradeLine l;
        l.row = int(doc.lines.size()) + 1;
        l.goodsId = g.value(0).toInt();
        l.code = g.value(1).toString();
        l.name = g.value(2).toString();
        // A sale takes the sales price and the goods' discount; a purchase takes the purchase
        // price at 100, that is, undiscounted.
        const Money price = Money::fromDb(sales ? g.value(3) : g.value(4));
        const int pct = sales ? g.value(5).toInt() : 100;
        l.price = price.toString();
        l.discount = QString::number(pct);
        l.quantity = QStringLiteral("1.5");
        l.purchasePrice = Money::fromDb(g.value(4)).toString();
        // Each line's amount is added as the line is built; the sum becomes received, so the
        // header pays exactly what the lines add up to.
        total += Money::lineAmount(price, Money::fromRaw(15000), pct);
        doc.lines.push_back(l);
    }
    h.received = total.toString();
    return doc;
}

} // namespace qv
