/*
 * Writes the ledgers that postings leave behind: goods movement rows in SList, money flow rows in
 * UList and period totals in UBB. moveStock posts the stock through KC_Up or KC_Do first and then
 * records the movement. The stock after it is either read back from UKC or, in the overload given
 * the stock before, computed from that value. Movement and money rows take their date from the
 * session's business date.
 */
#include "services/ledgers.h"

#include "app/session.h"
#include "db/database.h"
#include "db/statement.h"
#include "services/postings.h"

namespace qv {

namespace {

// after is stored as WCount, the pair's stock after the movement; both callers supply it.
void writeMovement(Database &db, const Session &session, const QString &kind, const QString &number,
                   const QString &warehouse, int goodsId, Money qtyIn, Money qtyOut, Money price, Money after)
{
    db.prepared(QStringLiteral(
                    "INSERT INTO SList (theDate, theType, theNum, WName, SID, ICount, OCount, SPrice, WCount, UName) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))
        .run(session.WorkDate, kind, number, warehouse, goodsId, qtyIn, qtyOut, price, after, session.CurUser);
}

} // namespace

void SaveSList(Database &db, const Session &session, const QString &kind, const QString &number,
               const QString &warehouse, int goodsId, Money qtyIn, Money qtyOut, Money price)
{
    // The caller has already posted the stock, so this is the stock after the movement.
    writeMovement(db, session, kind, number, warehouse, goodsId, qtyIn, qtyOut, price, myRetKC(db, warehouse, goodsId));
}

void moveStock(Database &db, const Session &session, const QString &kind, const QString &number,
               const QString &warehouse, int goodsId, Money quantity, Money price, bool in)
{
    (in ? KC_Up : KC_Do)(db, warehouse, goodsId, quantity);
    // The quantity goes into ICount for an in movement and OCount for an out one, with the other
    // side zero.
    SaveSList(db, session, kind, number, warehouse, goodsId, in ? quantity : Money(), in ? Money() : quantity, price);
}

Money moveStock(Database &db, const Session &session, const QString &kind, const QString &number,
                const QString &warehouse, int goodsId, Money quantity, Money price, bool in, Money before)
{
    // Worked out before anything is written: a stock beyond the range stops here.
    const Money after = in ? before + quantity : before - quantity;
    (in ? KC_Up : KC_Do)(db, warehouse, goodsId, quantity);
    // Example: with a stock before of 5, an out movement of 8 records WCount −3 without reading
    // UKC again.
    writeMovement(db, session, kind, number, warehouse, goodsId, in ? quantity : Money(), in ? Money() : quantity,
                  price, after);
    // Returned so that a caller moving the same pair again can pass it as the next before.
    return after;
}

void SaveList(Database &db, const Session &session, const QString &kind, const QString &number, Money moneyIn,
              Money moneyOut, const QString &account, const QString &person, const QString &user)
{
    // person is stored as UName and user as IName, following the bind order.
    db.prepared(QStringLiteral("INSERT INTO UList (theDate, theType, theNum, theIn, theOut, MName, UName, IName) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"))
        .run(session.WorkDate, kind, number, moneyIn, moneyOut, account, person, user);
}

void SaveBB(Database &db, const QString &period, const PeriodTotals &t)
{
    QSqlQuery &q = db.cached(QStringLiteral(
        "INSERT INTO UBB (theDate, CG1, CG2, CG3, CG4, CG5, CT1, CT2, CT3, CT4, CT5, FK1, FK2, "
        "XS1, XS2, XS3, XS4, XS5, XT1, XT2, XT3, XT4, XT5, SK1, SK2, BS1, BS2, BS3, BY1, BY2, BY3) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Values follow the column list: the Money totals go through toDb, and the int counts are
    // bound as they are.
    db.run(q, {period,
               t.CG1.toDb(), t.CG2.toDb(), t.CG3.toDb(), t.CG4.toDb(), t.CG5,
               t.CT1.toDb(), t.CT2.toDb(), t.CT3.toDb(), t.CT4.toDb(), t.CT5,
               t.FK1.toDb(), t.FK2,
               t.XS1.toDb(), t.XS2.toDb(), t.XS3.toDb(), t.XS4.toDb(), t.XS5,
               t.XT1.toDb(), t.XT2.toDb(), t.XT3.toDb(), t.XT4.toDb(), t.XT5,
               t.SK1.toDb(), t.SK2,
               t.BS1.toDb(), t.BS2.toDb(), t.BS3,
               t.BY1.toDb(), t.BY2.toDb(), t.BY3});
}

void mySQL(Database &db, const QString &statement)
{
    db.exec(statement);
}

} // namespace qv
