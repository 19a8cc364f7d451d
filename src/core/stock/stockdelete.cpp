/*
 * Deletes a live stock document by number. The header is marked deleted, and for each grid every
 * line's movement is reversed in the warehouse its side used (the source DName or the header
 * WName). Unless negative stock is allowed or consent was given, all touched stock is checked at
 * the end, and stock left below zero refuses with a question and rolls back. Returns the header's
 * ID.
 */
#include "stock/stockdelete.h"

#include "app/session.h"
#include "db/database.h"
#include "services/ledgers.h"
#include "services/postings.h"
#include "services/stockrows.h"
#include "stock/stockkinds.h"

namespace qv {

Result<int> deleteStockDocument(Database &db, const Session &session, DocKind kind, const QString &number,
                                BelowZeroConsent consent)
{
    const StockMember &m = stockMember(kind);
    const DocKindDef &d = m.def();
    // Rights are checked before the transaction opens, so a refusal touches nothing.
    if (!session.mayDelete())
        return Refusal::notAllowed();
    Transaction tx(db);
    QSqlQuery h = db.exec(QStringLiteral("SELECT ID, WName%1 FROM %2 WHERE theNum = ? AND theDel = '否'")
                              .arg(m.twoWarehouses ? QStringLiteral(", DName") : QString(), d.header),
                          {number});
    // Both an unknown number and a number already deleted end here.
    if (!h.next())
        return Refusal{QStringLiteral("单据 %1 已经删除，不能再次删除！").arg(number), QString()};
    const int id = h.value(0).toInt();
    const QString warehouse = h.value(1).toString();
    const QString source = m.twoWarehouses ? h.value(2).toString() : QString();
    // The header query is released before the updates that follow in the same transaction.
    h.finish();

    db.exec(QStringLiteral("UPDATE %1 SET theDel = '是' WHERE ID = ? AND theDel = '否'").arg(d.header), {id});
    StockWatch watch;
    WarehouseStockRows rows(db);
    // For grid g, the lines are read from the table of the side drawn on it (the last such side
    // when several are).
    for (int g = 0; g < m.grids(); ++g) {
        QString table;
        for (const StockSide &s : m.sides)
            if (s.grid == g)
                table = s.side.table;
        const std::vector<MovedLine> lines = movedLines(db, table, number, QStringLiteral("theBH, ID"));
        const std::vector<int> goods = goodsOf(lines);
        const auto wareOf = [&](const StockSide &s) -> const QString & {
            return s.side.wareColumn == QStringLiteral("DName") ? source : warehouse;
        };
        // Each side's warehouse loads the stock of all the grid's goods before any line moves.
        for (const StockSide &s : m.sides)
            if (s.grid == g)
                rows.in(wareOf(s)).readAll(goods);
        for (const MovedLine &l : lines) {
            for (const StockSide &s : m.sides) {
                if (s.grid != g)
                    continue;
                StockRows &stock = rows.in(wareOf(s));
                // The opposite of the save: what went out comes back in, and the other way round.
                watch.note(stock.warehouse(), l.goods, stock.of(l.goods).count);
                stock.move(session, s.moveDeleted, number, l.goods, l.quantity, l.price, s.side.sign < 0);
            }
        }
    }
    // Asked before anything stays: the refusal leaves the transaction, which rolls back.
    const auto after = [&rows](const QString &ware, int goods) { return rows.in(ware).of(goods).count; };
    // With AllowNegative off, the refusal carries belowZeroQuestion; calling again with consent
    // Given deletes anyway.
    if (!session.options.AllowNegative && consent != BelowZeroConsent::Given)
        if (const auto below = watch.leftBelowZero(db, after); !below.empty())
            return Refusal{belowZeroQuestion(below), BelowZeroField};
    tx.commit();
    return id;
}

} // namespace qv
