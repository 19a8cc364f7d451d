#pragma once

#include "common/result.h"
#include "documents/dockinds.h"
#include "lists/listdef.h"

#include <QDate>
#include <QString>

namespace qv {

class Database;
struct Session;

// Receipts (收款单) and payments (付款单): money taken from a customer or paid to a supplier
// against the running balance, never against one document. One implementation; this table
// holds what the two members say differently.
struct MoneyDocForm {
    DocKind kind; // DocKind::Receipt or DocKind::Payment
    QString entryClass{};   // "TfrmSK_In"
    QString listClass{};    // "TfrmSK_M1"
    QString listCaption{};  // "收款管理"
    QString callerCode{};   // "sk": the partner search and the quick partner entry
    QString fromMark{};     // "ys": the entry window was opened from the balance query
    QString excludedPartnerType{}; // the search offers every type but this one
    QString partnerLabel{}; // "客户名称："
    QString partnerHint{};  // "录入客户名称的拼音首字母，按回车..."
    QString partnerTitle{}; // the list's partner column: "客户名称"
    QString amountName{};   // "收款金额"
    int amountMaxLength = 0; // 0: no limit
    QString group{};        // "收款信息"
    QString dateName{};     // "收款日期"
    QString dateLabel{};    // "收款日期："
    QString amountLabel{};  // "收款金额："
    QString accountLabel{}; // "收款方式："
    QString accountName{};  // "收款方式"
    QString noPartner{};
    QString amountZero{};
    QString noAccount{};
    QString countLabel{};   // "收款数量："
    QString sumLabel{};     // "收款合计："
    QString printItem{};    // "打印收款单 &P"
    QString exportSuffix{}; // "收款表"
    QString balanceLabel{}; // "当前应收：", shown beside the partner once chosen
};

const MoneyDocForm &moneyDocForm(DocKind kind);

// What the partner owes now (a receipt) or is owed now (a payment): the balance the document
// moves. Zero for an unknown partner.
Money currentBalance(Database &db, DocKind kind, int partnerId);

// A receipt or payment as its entry window gathers it; the amount is the text typed.
struct MoneyDocument {
    int partnerId = 0; // SUnits.ID; 0 = no partner chosen
    QString partnerName{}; // as the window shows it, kept in MName
    QDate date;
    QString amount{};
    QString account{};
    QString handler{};
    QString remark{};
};

// The fields a refusal asks the window to focus.
namespace MoneyField {
inline const QString Partner = QStringLiteral("partner");
inline const QString Date = QStringLiteral("date");
inline const QString Amount = QStringLiteral("amount");
inline const QString Account = QStringLiteral("account");
inline const QString Handler = QStringLiteral("handler");
} // namespace MoneyField

// "保存": checks in the window's order (partner, amount not zero, account, handler; the first
// failing one is the answer), then the number, the row, the partner's balance by the signed
// amount and the money flow row, in one transaction the checks run inside. The amount is
// signed: a negative receipt raises the receivable (how an overpaid customer is brought back
// to zero). An amount that is not a number is refused naming the field; "-" reads as zero.
// Returns the new number; the window prints it after the commit.
Result<QString> saveMoneyDocument(Database &db, const Session &session, DocKind kind, const MoneyDocument &doc);

// "删除 &D" after the question: the balance is moved back, a "…删除" money flow row written
// and the row marked deleted, in one transaction that reads the row inside it (a row deleted
// meanwhile elsewhere is refused, never reversed twice). Needs CanDelete (silent refusal
// otherwise). Returns the number.
Result<QString> deleteMoneyDocument(Database &db, const Session &session, DocKind kind, int id);

// The management list (TfrmSK_M1 / TfrmFK_M1): live rows, newest first, by date, partner,
// account, handler and user; the partner's current name; count and sum; export layout; print
// and delete items. Key fields: theNum, UID, ID (the row's).
ListDef moneyListDef(DocKind kind);

} // namespace qv
