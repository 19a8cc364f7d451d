#pragma once

#include "common/money.h"
#include "common/result.h"
#include "documents/dockinds.h"
#include "lists/listdef.h"

#include <QDate>
#include <QString>

namespace qv {

class Database;
struct Session;

// Settling one trade document later: money received on a sales issue or a purchase return,
// paid on a purchase receipt or a sales return. Four small windows (TfrmXS_SK, TfrmJH_FK,
// TfrmCG_O_SK, TfrmXS_O_FK) and four query lists, one implementation with this table of what
// the members say differently; tables, balances and ledger words come from the kind's row.
struct SettleForm {
    DocKind kind;
    QString className{};   // "TfrmXS_SK"
    QString word{};        // "收款" / "付款": the caption is the number, a space and this
    QString dateLabel{};   // "收款日期："
    QString amountLabel{}; // "收款金额："
    QString accountLabel{}; // "收款方式："
    QString personLabel{}; // "收  款  人："
    QString tooHigh{};     // "收款金额 大于 应收金额，请重新录入！"
    // The query list of the settlement rows.
    QString queryClass{};   // "TfrmXS_SKQ"
    QString queryCaption{}; // "销售出库收款查询"
    QString countLabel{};   // "销售出库收款数量："
    QString sumLabel{};     // "收款金额："
    QString exportSuffix{}; // "销售出库收款表"
};

const SettleForm &settleForm(DocKind kind);

// What the settlement window gathers. The document is named by its ID; everything else about it
// (number, partner, outstanding amount) is read inside the settlement's transaction.
struct DocumentSettlement {
    int documentId = 0;
    QDate date; // the settlement date picked (SKDate / FKDate)
    QString amount{};
    QString account{};
    QString person{}; // who received or paid
    QString remark{};
};

namespace SettleField {
inline const QString Amount = QStringLiteral("amount");
inline const QString Account = QStringLiteral("account");
inline const QString Person = QStringLiteral("person");
inline const QString Date = QStringLiteral("date");
} // namespace SettleField

// "保存" of a settlement window. Checks in order: amount empty, account, person, then the
// amount must be a number above zero (a settlement of zero or less would write nothing useful
// or lower what was really received) and not above the document's outstanding amount as it
// stands inside the transaction, so two settlements of one document can never together
// exceed it. Then the settlement row, the partner's balance, the money flow row and the
// document's outstanding and settled amounts, all in one transaction. A document deleted or
// still pre-saved is refused. Returns what remains outstanding.
Result<Money> settleDocument(Database &db, const Session &session, DocKind kind, const DocumentSettlement &s);

// The query list of a kind's settlement rows with their documents (TfrmXS_SKQ and siblings):
// one row per settlement of a live (and posted) document, by thirteen filters, newest
// document first; count, sum of the amounts, export layout.
ListDef settlementQueryDef(DocKind kind);

} // namespace qv
