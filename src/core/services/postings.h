#pragma once

#include "common/money.h"

#include <QString>

namespace qv {

class Database;

// Stock on hand per warehouse and goods (UKC) and the partners' running balances.
// A missing stock row is created by the first posting of its pair; postings never delete
// rows and never check the sign (whether stock may go negative is the caller's decision).
// A stock or balance the posting would take beyond what a money column holds is not written:
// MoneyOverflow is thrown ("金额或数量超出范围"), and the caller's transaction writes nothing.

void KC_Up(Database &db, const QString &warehouse, int goodsId, Money quantity);
void KC_Do(Database &db, const QString &warehouse, int goodsId, Money quantity);
// Stock of the pair; 0 when there is no row.
Money myRetKC(Database &db, const QString &warehouse, int goodsId);
// The refusal of goods going out beyond what the warehouse holds: the message the shop knows,
// and under it the warehouse and what it holds ("门店 现有 0").
QString stockShortMessage(const QString &code, const QString &name, const QString &warehouse, Money held);

// Partner balances: theYS (the partner owes the store), theYF (the store owes the partner).
// An id matching no partner changes nothing.
void YS_Up(Database &db, int partnerId, Money amount);
void YS_Do(Database &db, int partnerId, Money amount);
void YF_Up(Database &db, int partnerId, Money amount);
void YF_Do(Database &db, int partnerId, Money amount);
// One of the four by column ("theYS" / "theYF") and direction (+1 up, -1 down): how a
// document kind's row says its balance moves, and how a delete moves it back.
void movePartnerBalance(Database &db, const QString &column, int direction, int partnerId, Money amount);

} // namespace qv
