#pragma once

#include "app/makerinfo.h"
#include "common/result.h"

#include <QString>
#include <QStringList>
#include <QTime>

namespace qv {

class Database;
struct Session;

// Who made the program, printed at the foot of every till receipt.
struct ReceiptFooter {
    QString telephone = MakerTelephone;
    QString web = MakerWebAddress;
};

// The text lines of the till receipt of a sales issue (myPos_XS), in print order: the store,
// the document, three lines per goods line and the totals. Prices, quantities and amounts of
// the lines are padded to their columns; `now` is the time printed beside the business date.
// A number without a document is refused (nothing to print).
Result<QStringList> tillReceiptLines(Database &db, const Session &session, const QString &number, const QTime &now,
                                     const ReceiptFooter &footer = {});

// A number with two decimals and thousands separators, left-padded with blanks to `width`
// characters; a longer one is left as it is.
QString receiptColumn(const QString &formatted, int width);

} // namespace qv
