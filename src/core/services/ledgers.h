#pragma once

#include "common/money.h"
#include "documents/ledgerwords.h"

#include <QString>

namespace qv {

class Database;
struct Session;

// Goods movement record: one SList row per stock posting, carrying the stock of the pair
// after the movement (read at the time of writing, so post the stock first).
void SaveSList(Database &db, const Session &session, const QString &kind, const QString &number,
               const QString &warehouse, int goodsId, Money qtyIn, Money qtyOut, Money price);

// One line's stock into (`in`) or out of a warehouse, and its movement row carrying the stock
// after it: the posting every save, delete and import of goods makes per line.
void moveStock(Database &db, const Session &session, const QString &kind, const QString &number,
               const QString &warehouse, int goodsId, Money quantity, Money price, bool in);
// The same for a caller that has read the pair's stock (before) inside its transaction and has
// moved it only through here since: the movement row's stock after is worked out from it, not
// read again. Returns the stock after the movement.
Money moveStock(Database &db, const Session &session, const QString &kind, const QString &number,
                const QString &warehouse, int goodsId, Money quantity, Money price, bool in, Money before);

// Money flow log: one UList row per money movement through a settlement account.
void SaveList(Database &db, const Session &session, const QString &kind, const QString &number, Money moneyIn,
              Money moneyOut, const QString &account, const QString &person, const QString &user);

// Period totals of one day, month or year (the report work table UBB). Empty sums are zero.
struct PeriodTotals {
    Money CG1, CG2, CG3, CG4; int CG5 = 0;
    Money CT1, CT2, CT3, CT4; int CT5 = 0;
    Money FK1; int FK2 = 0;
    Money XS1, XS2, XS3, XS4; int XS5 = 0;
    Money XT1, XT2, XT3, XT4; int XT5 = 0;
    Money SK1; int SK2 = 0;
    Money BS1, BS2; int BS3 = 0;
    Money BY1, BY2; int BY3 = 0;
};
void SaveBB(Database &db, const QString &period, const PeriodTotals &totals);

// Runs a fixed statement of the program's own (never text a user typed).
void mySQL(Database &db, const QString &statement);


} // namespace qv
