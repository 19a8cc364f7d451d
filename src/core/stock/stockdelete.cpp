#include "stock/stockdelete.h"

#include "app/session.h"
#include "db/database.h"
#include "services/ledgers.h"
#include "services/postings.h"
#include "stock/stockkinds.h"

namespace qv {

Result<int> deleteStockDocument(Database &db, const Session &session, DocKind kind, const QString &number,
                                BelowZeroConsent consent)
{
    const StockMember &m = stockMember(kind);
    const DocKindDef &d = m.def();
    if (!session.mayDelete())
        return Refusal::notAllowed();
    Transaction tx(db);
    QSqlQuery h = db.exec(QStringLiteral("SELECT ID, WName%1 FROM %2 WHERE theNum = ? AND theDel = '否'")
                              .arg(m.twoWarehouses ? QStringLiteral(", DName") : QString(), d.header),
                          {number});
    if (!h.next())
        return Refusal{QStringLiteral("单据 %1 已经删除，不能再次删除！").arg(number), QString()};
    const int id = h.value(0).toInt();
    const QString warehouse = h.value(1).toString();
    const QString source = m.twoWarehouses ? h.value(2).toString() : QString();
    h.finish();

    db.exec(QStringLiteral("UPDATE %1 SET theDel = '是' WHERE ID = ? AND theDel = '否'").arg(d.header), {id});
    StockWatch watch;
    for (int g = 0; g < m.grids(); ++g) {
        QString table;
        for (const StockSide &s : m.sides)
            if (s.grid == g)
                table = s.side.table;
        QSqlQuery q = db.exec(QStringLiteral("SELECT SID, theCount, thePrice FROM %1 WHERE theNum = ? ORDER BY theBH, ID")
                                  .arg(table),
                              {number});
        while (q.next()) {
            const int goods = q.value(0).toInt();
            const Money quantity = Money::fromDb(q.value(1));
            const Money price = Money::fromDb(q.value(2));
            for (const StockSide &s : m.sides) {
                if (s.grid != g)
                    continue;
                const QString &ware = s.side.wareColumn == QStringLiteral("DName") ? source : warehouse;
                // The opposite of the save: what went out comes back in, and the other way round.
                watch.note(db, ware, goods);
                moveStock(db, session, s.moveDeleted, number, ware, goods, quantity, price, s.side.sign < 0);
            }
        }
    }
    // Asked before anything stays: the refusal leaves the transaction, which rolls back.
    if (!session.options.AllowNegative && consent != BelowZeroConsent::Given)
        if (const auto below = watch.leftBelowZero(db); !below.empty())
            return Refusal{belowZeroQuestion(below), BelowZeroField};
    tx.commit();
    return id;
}

} // namespace qv
