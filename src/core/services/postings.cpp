#include "services/postings.h"

#include "db/database.h"
#include "db/dialect.h"
#include "db/statement.h"

namespace qv {

namespace {

// One statement for "add to the pair's stock, creating the row on its first posting": the
// unique (WName, SID) index makes the insert-or-update atomic, so no second row can appear.
void addStock(Database &db, const QString &warehouse, int goodsId, Money delta)
{
    const QString add = sql::insertOrAdd(db, QStringLiteral("UKC"), {QStringLiteral("WName"), QStringLiteral("SID")},
                                                QStringLiteral("theCount"));
    Statement &q = db.prepared(add);
    q.run(warehouse, goodsId, delta);
    if (sql::insertOrAddReportsOverflowByChanges(db) && q.changes() == 0)
        throw MoneyOverflow();
}

// The new balance is worked out as money, so that one beyond the column's range is refused
// before anything is written (the engine would store it as an inexact floating-point value).
// Read and written inside the caller's transaction: every save, delete and settlement holds one.
void addToBalance(Database &db, const QString &column, int partnerId, Money amount)
{
    Statement &read = db.prepared(QStringLiteral("SELECT %1 FROM SUnits WHERE ID = ?").arg(column));
    if (!read.run(partnerId).next())
        return;
    const Money balance = read.money(0) + amount;
    read.done();
    db.prepared(QStringLiteral("UPDATE SUnits SET %1 = ? WHERE ID = ?").arg(column)).run(balance, partnerId);
}

const QString Receivable = QStringLiteral("theYS");
const QString Payable = QStringLiteral("theYF");

} // namespace

void KC_Up(Database &db, const QString &warehouse, int goodsId, Money quantity)
{
    addStock(db, warehouse, goodsId, quantity);
}

void KC_Do(Database &db, const QString &warehouse, int goodsId, Money quantity)
{
    addStock(db, warehouse, goodsId, -quantity);
}

Money myRetKC(Database &db, const QString &warehouse, int goodsId)
{
    Statement &q = db.prepared(QStringLiteral("SELECT theCount FROM UKC WHERE WName = ? AND SID = ?"));
    const Money count = q.run(warehouse, goodsId).next() ? q.money(0) : Money();
    // Release the read at once, so an implicit transaction is not held open by a kept statement.
    q.done();
    return count;
}

QString stockShortMessage(const QString &code, const QString &name, const QString &warehouse, Money held)
{
    const QString refusal = QStringLiteral("商品 %1 %2 库存不足，不能出库！").arg(code, name);
    // Without a warehouse (none chosen yet) there is nothing to name.
    if (warehouse.isEmpty())
        return refusal;
    return refusal + QStringLiteral("\n%1 现有 %2").arg(warehouse, held.toString());
}

void YS_Up(Database &db, int partnerId, Money amount)
{
    addToBalance(db, Receivable, partnerId, amount);
}

void YS_Do(Database &db, int partnerId, Money amount)
{
    addToBalance(db, Receivable, partnerId, -amount);
}

void YF_Up(Database &db, int partnerId, Money amount)
{
    addToBalance(db, Payable, partnerId, amount);
}

void YF_Do(Database &db, int partnerId, Money amount)
{
    addToBalance(db, Payable, partnerId, -amount);
}

void movePartnerBalance(Database &db, const QString &column, int direction, int partnerId, Money amount)
{
    const bool receivable = column == Receivable;
    if (direction > 0)
        receivable ? YS_Up(db, partnerId, amount) : YF_Up(db, partnerId, amount);
    else
        receivable ? YS_Do(db, partnerId, amount) : YF_Do(db, partnerId, amount);
}

} // namespace qv
