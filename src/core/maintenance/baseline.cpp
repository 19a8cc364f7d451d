#include "maintenance/baseline.h"

#include "db/database.h"
#include "db/schema.h"
#include "maintenance/bookledgers.h"

#include <QDateTime>

namespace qv {

namespace {

// Writes the opening of every key of the ledger that passes `filter` (a condition over the
// ledger's rows). A balance that starts at zero needs no row; a partner's always gets one, so
// that the check knows its opening.
void record(Database &db, const BookLedger &ledger, const QString &filter, const QVariantList &filterValues,
            const QString &remark)
{
    QStringList keys;
    for (const char *column : {"UID", "WName", "SID", "theNum"}) {
        const QString c = QString::fromLatin1(column);
        const bool text = c == u"WName" || c == u"theNum";
        keys << (ledger.keys.contains(c) ? c : text ? QStringLiteral("''") : QStringLiteral("0"));
    }
    const QString sql =
        QStringLiteral("INSERT INTO QBaseline (theKind, UID, WName, SID, theNum, theOpen, theBook, theDate, Remark) "
                       "SELECT ?, %1, SUM(held) - SUM(posted), SUM(held), ?, ? FROM (%2) r WHERE %3 GROUP BY %4%5 "
                       "ON CONFLICT (theKind, UID, WName, SID, theNum) DO UPDATE SET theOpen = excluded.theOpen, "
                       "theBook = excluded.theBook, theDate = excluded.theDate, Remark = excluded.Remark")
            .arg(keys.join(QStringLiteral(", ")), ledger.rows, filter, ledger.keys.join(QStringLiteral(", ")),
                 ledger.needsOpening ? QString() : QStringLiteral(" HAVING SUM(held) <> SUM(posted)"));
    QVariantList values{ledger.kind, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                        remark};
    values << filterValues;
    db.exec(sql, values);
}

} // namespace

void recordPartnerBaseline(Database &db, int partnerId)
{
    Transaction tx(db);
    ensureOwnTables(db);
    for (const QString &kind : {BaselineKind::Receivable, BaselineKind::Payable}) {
        db.exec(QStringLiteral("DELETE FROM QBaseline WHERE theKind = ? AND UID = ?"), {kind, partnerId});
        record(db, bookLedger(kind), QStringLiteral("UID = ?"), {partnerId}, QStringLiteral("往来单位期初"));
    }
    tx.commit();
}

void recordStockBaseline(Database &db, const QString &warehouse, int goodsId)
{
    Transaction tx(db);
    ensureOwnTables(db);
    db.exec(QStringLiteral("DELETE FROM QBaseline WHERE theKind = ? AND WName = ? AND SID = ?"),
            {BaselineKind::Stock, warehouse, goodsId});
    record(db, bookLedger(BaselineKind::Stock), QStringLiteral("WName = ? AND SID = ?"), {warehouse, goodsId},
           QStringLiteral("库存期初"));
    tx.commit();
}

void recordBaselineAfterClearing(Database &db)
{
    Transaction tx(db);
    ensureOwnTables(db);
    db.exec(QStringLiteral("DELETE FROM QBaseline"));
    for (const BookLedger &ledger : bookLedgers()) {
        // Partners that clearing removed keep no opening; their documents, if any are left,
        // no longer move a balance.
        const QString filter = ledger.needsOpening ? QStringLiteral("UID IN (SELECT ID FROM SUnits)")
                                                   : QStringLiteral("1 = 1");
        record(db, ledger, filter, {}, QStringLiteral("数据清空"));
    }
    tx.commit();
}

} // namespace qv
