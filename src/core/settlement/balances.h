#pragma once

#include "documents/dockinds.h"
#include "lists/listdef.h"

#include <QString>

namespace qv {

// The receivables and payables queries (TfrmUnits_YS, TfrmUnits_YF): live partners, disabled
// ones included, with the running balance every posting keeps on the partner row. They read
// the balances and compute nothing; from a row the user takes a receipt or payment for the
// partner's whole balance, or shows the partner's statement.
enum class BalanceSide { Receivable, Payable };

struct BalanceForm {
    BalanceSide side;
    QString className{};     // "TfrmUnits_YS"
    QString caption{};       // "应收查询"
    QString column{};        // "theYS"
    QString title{};         // "应收金额"
    QString excludedType{};  // "供应商": every other type is listed
    DocKind moneyKind;     // the receipt or payment the pop-up item opens
    QString moneyItem{};     // "收款录入"
    QString exportSuffix{};  // "应收表"
};

const BalanceForm &balanceForm(BalanceSide side);

// The pop-up item that shows one partner's statement, in both queries.
inline const QString StatementItem = QStringLiteral("对账单 &B");

// Filters (name or pinyin, contact, telephone, address, remark), newest partner first, the
// partners' count and the sum of the balances, export layout (no type column), pop-up items.
// Key fields: ID, theName, and the balance column.
ListDef balanceListDef(BalanceSide side);

} // namespace qv
