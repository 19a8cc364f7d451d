#pragma once

#include "export/exportlist.h"
#include "lists/listdef.h"
#include "settlement/balances.h"

#include <QDate>
#include <QString>
#include <optional>
#include <utility>

namespace qv {

class Database;

// A partner's statement (对账单) on one side of its balance: every live document, settlement
// and receipt or payment that moved that balance, dated and in order, with the balance after
// each; first the opening balance at the start of the period, last the closing balance at
// its end. The opening of the book is the partner's recorded baseline (what its balance was
// before the rows now in the book); without one it is what the current balance leaves after
// taking every row back. Over a period reaching to today the closing balance is the
// partner's current balance.
//
// One more list descriptor: its one filter is the period "日期" (unticked: the whole history),
// its columns 日期, 摘要, 单号, 增加, 减少, 余额, 备注, its footer 期初余额, 本期增加, 本期减少,
// 期末余额, with an export layout. The descriptor belongs to one partner.
ListDef partnerStatementDef(Database &db, BalanceSide side, int partnerId, const QString &partnerName);

// The words of the statement's own rows.
inline const QString OpeningWord = QStringLiteral("期初余额");
inline const QString ClosingWord = QStringLiteral("期末余额");

// What the statement's print and export carry besides its rows, the partner holding it in his
// hand: the period under the title ("期间：2026-01-01 至 2026-01-31"; "期间：全部" for the whole
// history) and, after the totals, the closing balance under 余额 (from the job's totals).
void describeStatement(ExportJob &job, const std::optional<std::pair<QDate, QDate>> &period);

} // namespace qv
