#include "trade/tradedelete.h"

#include "app/session.h"
#include "db/database.h"
#include "services/ledgers.h"
#include "services/postings.h"
#include "services/stockrows.h"

namespace qv {

namespace {

// Every line goes back: out of the warehouse it came into, into the one it left.
void reverseLines(Database &db, const Session &session, const DocKindDef &def, const QString &number,
                  StockRows &stock, StockWatch &watch)
{
    const std::vector<MovedLine> lines = movedLines(db, def.lineTable, number, QStringLiteral("ID"));
    stock.readAll(goodsOf(lines));
    const bool wasOut = def.stockOut();
    for (const MovedLine &l : lines) {
        watch.note(stock.warehouse(), l.goods, stock.of(l.goods).count);
        stock.move(session, def.moveDeletedKind, number, l.goods, l.quantity, l.price, wasOut);
    }
}

// Every money row settled on the document is given back through its account.
void reverseMoney(Database &db, const Session &session, const DocKindDef &def, const QString &number)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT theMoney, AName, %1 FROM %2 WHERE theNum = ? ORDER BY ID")
                              .arg(def.settlementPerson, def.settlement),
                          {number});
    while (q.next()) {
        const Money amount = Money::fromDb(q.value(0));
        SaveList(db, session, def.flowDeletedKind, number, def.moneyIn() ? Money() : amount,
                 def.moneyIn() ? amount : Money(), q.value(1).toString(), q.value(2).toString(), session.CurUser);
    }
}

} // namespace

Result<int> deleteTradeDocument(Database &db, const Session &session, DocKind kind, const QString &number,
                                BelowZeroConsent consent)
{
    const DocKindDef &def = docKind(kind);
    if (!session.mayDelete())
        return Refusal::notAllowed();
    Transaction tx(db);
    QSqlQuery h = db.exec(QStringLiteral("SELECT ID, UID, WName, %1%2 FROM %3 WHERE theNum = ? AND theDel = '否'")
                              .arg(def.outstandingColumn, def.canPreSave ? QStringLiteral(", theYC") : QString(),
                                   def.header),
                          {number});
    if (!h.next())
        return Refusal{QStringLiteral("单据 %1 已经删除，不能再次删除！").arg(number), QString()};
    const int id = h.value(0).toInt();
    const int partner = h.value(1).toInt();
    const QString warehouse = h.value(2).toString();
    const Money outstanding = Money::fromDb(h.value(3));
    const bool posted = !def.canPreSave || h.value(4).toString() != QStringLiteral("是");
    h.finish();

    db.exec(QStringLiteral("UPDATE %1 SET theDel = '是' WHERE ID = ? AND theDel = '否'").arg(def.header), {id});
    // A pre-saved document posted nothing: it is only marked.
    if (posted) {
        if (outstanding > Money())
            // The opposite of the save's balance posting, by the amount still outstanding.
            movePartnerBalance(db, def.balanceColumn, -def.balanceSign, partner, outstanding);
        StockWatch watch;
        StockRows stock(db, warehouse);
        reverseLines(db, session, def, number, stock, watch);
        // Asked before anything stays: the refusal leaves the transaction, which rolls back.
        const auto after = [&stock](const QString &, int goods) { return stock.of(goods).count; };
        if (!session.options.AllowNegative && consent != BelowZeroConsent::Given)
            if (const auto below = watch.leftBelowZero(db, after); !below.empty())
                return Refusal{belowZeroQuestion(below), BelowZeroField};
        reverseMoney(db, session, def, number);
    }
    tx.commit();
    return id;
}

} // namespace qv
