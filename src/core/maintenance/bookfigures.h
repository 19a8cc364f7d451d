#pragma once

#include "common/money.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace qv {

class Database;

// The figures by which two copies of one book are compared (a file book and the server book it
// was moved to): the rows of each table, the stock's quantity and value, the receivables and
// the payables. Read the same way on either engine.
struct BookFigures {
    std::vector<std::pair<QString, qint64>> rows; // table, rows; in the schema's order
    Money stockCount, stockValue, receivable, payable;
    bool overflow = false; // a sum beyond the range of money: the sums are not comparable
};

BookFigures bookFigures(Database &db);

// The two side by side, one line per figure, each line marking a difference; `equal` says
// whether every figure agrees.
QStringList figuresSideBySide(const BookFigures &file, const BookFigures &server, bool &equal);

} // namespace qv
