#pragma once

#include "documents/dockinds.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace qv {

class Database;

// The running balances of the book and the rows that make them, shared by the book check and
// the baseline that says where each balance started.
//
// A balance is held in one place (a stock row, a partner's theYS or theYF, the movement record
// or money log of one document) and posted by rows elsewhere (movements, documents, receipts
// and payments). For every key the book must hold the baseline's opening plus what is posted.

// Baseline kinds (QBaseline.theKind).
namespace BaselineKind {
inline const QString Receivable = QStringLiteral("应收");
inline const QString Payable = QStringLiteral("应付");
inline const QString Stock = QStringLiteral("库存");
inline const QString DocumentStock = QStringLiteral("单据库存");
inline const QString DocumentMoney = QStringLiteral("单据资金");
} // namespace BaselineKind

struct BookLedger {
    QString kind{};      // its QBaseline kind
    QStringList keys{};  // key columns, named as in QBaseline: UID, WName, SID, theNum
    // Rows of (keys..., posted, held): every posting and every holding of the balance, to be
    // summed per key.
    QString rows{};
    // A partner balance can only be checked against an opening the book records: a partner
    // without one is left out (and named in a note). Other balances start at zero.
    bool needsOpening = false;
    // Where a person finds a finding: the table, and an expression over the grouped row g
    // (keys, posted, held) naming the row.
    QString table{};
    QString rowText{};
    QString rowJoins{}; // joins the expression needs
    QString finding{};  // what is wrong, as the check says it
};

const std::vector<BookLedger> &bookLedgers();
const BookLedger &bookLedger(const QString &kind);

// The baseline rows of one kind as a FROM source: QBaseline, or no rows at all in a book
// made before the table existed.
QString baselineSource(Database &db);

// The deleted and pre-saved tests of a header, null-safe: only the word "是" counts.
inline const QString LiveHeader = QStringLiteral("h.theDel IS DISTINCT FROM '是'");
inline const QString PostedHeader = QStringLiteral("h.theYC IS DISTINCT FROM '是'");

} // namespace qv
