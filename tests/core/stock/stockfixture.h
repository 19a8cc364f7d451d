/*
 * Extends the trade store fixture with stock documents of the transfer, loss, surplus and assembly
 * kinds, built on its screws, nuts and warehouses. A test takes the default document from
 * document, changes what it needs, and passes it to saved when it expects a save or to refused
 * when it expects a refusal. Either wrapper records a non-fatal test failure on the other outcome
 * and returns an empty value, so the test goes on. Effects are then read through movesSince, or
 * through book over StockTables to show that nothing changed.
 */
#pragma once

#include "../trade/tradefixture.h"
#include "stock/stockdelete.h"
#include "stock/stocksave.h"

namespace qv::test {

// The trade store (screws and nuts, 10 of each in 商品仓库 at cost 3 and 1; a second warehouse
// 二号库) with documents of the stock kinds.
struct StockStore : TradeStore {
    const QString main = QStringLiteral("商品仓库");
    const QString second = QStringLiteral("二号库");

    // 2 screws at 4 (8) on row 2 and 1.5 nuts at 1.2 (1.8) on row 5: 9.8 and 3.5 in all.
    StockDocument document(DocKind kind)
    {
        StockDocument doc;
        StockHeader &h = doc.header;
        h.date = QDate(2024, 3, 10);
        h.handler = QStringLiteral("店小二");
        h.remark = QStringLiteral("它's 备注");
        // Transfers and assemblies take goods out of the source, 商品仓库, and put them into 二号库; the
        // other kinds name only the one warehouse.
        if (kind == DocKind::Transfer || kind == DocKind::Assembly) {
            h.source = main;
            h.warehouse = second;
        } else {
            h.warehouse = main;
        }
        doc.lines = {line(5, nuts, "1.2", "1.5"), line(2, screws, "4", "2")};
        if (kind == DocKind::Assembly)
            doc.linesIn = {line(1, nuts, "6", "1")};
        return doc;
    }

    // On a refusal the number comes back empty, so later lookups by number find nothing rather
    // than a wrong document.
    StockSaved saved(DocKind kind, const StockDocument &doc)
    {
        const Result<StockSaved> r = saveStockDocument(*s.db, s.session, kind, doc);
        if (!r) {
            ADD_FAILURE() << "refused: " << r.refusal().message.toStdString();
            return {};
        }
        return *r;
    }

    Refusal refused(DocKind kind, const StockDocument &doc)
    {
        const Result<StockSaved> r = saveStockDocument(*s.db, s.session, kind, doc);
        if (r) {
            ADD_FAILURE() << "saved as " << r->number.toStdString();
            return {};
        }
        return r.refusal();
    }

    // Movement rows since `before`, as "kind|warehouse|goods|in|out|after".
    QStringList movesSince(qint64 before)
    {
        QStringList out;
        // The offset counts rows in ID order; it is not an ID, so movesSince(0) returns every row.
        // The huge LIMIT, the largest 64-bit value, cuts nothing and is there only so the OFFSET
        // can follow it.
        QSqlQuery q = s.db->exec(QStringLiteral("SELECT theType, WName, SID, ICount, OCount, WCount, theNum FROM SList "
                                                "ORDER BY ID LIMIT 9223372036854775807 OFFSET ?"),
                                 {before});
        while (q.next())
            out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                       .arg(q.value(0).toString(), q.value(1).toString(),
                            q.value(2).toInt() == screws ? QStringLiteral("screws") : QStringLiteral("nuts"),
                            Money::fromDb(q.value(3)).toString(), Money::fromDb(q.value(4)).toString(),
                            Money::fromDb(q.value(5)).toString());
        return out;
    }

    // These are the tables a stock save or delete may write; book over them before and after shows
    // that a refusal wrote nothing.
    static inline const QStringList StockTables{"UDB", "UDB_List", "UBS", "UBS_List", "UBY", "UBY_List", "UCZ",
                                                "UCZ_O_List", "UCZ_I_List", "UKC", "SList", "SShop"};
};

} // namespace qv::test
