#pragma once

#include "db/serverbook.h"
#include "maintenance/bookcheck.h"
#include "maintenance/bookfigures.h"

#include <QString>

namespace qv {

// What moving a file book onto a server came to.
struct Migration {
    QString refusal; // why nothing was moved (the server database is as it was); empty when moved
    QString compareError; // moved, but the check or the figures could not be read: the engine's words
    BookCheck fileCheck, serverCheck;
    BookFigures fileFigures, serverFigures;
    // The figures agree, and the server book has no fault the file did not have.
    bool equal() const;
};

// Moves the whole book file `file` onto the server database at `address`, which must be empty
// (a database holding tables is refused, as by init): the file is copied and checked (ours,
// complete, sound) and its every row written into the new server book in one transaction, by
// COPY. A value the server could not hold as it is (a REAL or TEXT in a money column, bytes
// that are not UTF-8 text) is refused, naming table, row and column, and nothing is written. Then
// the book check runs on both, and the figures of both are read.
Migration migrateBook(const QString &file, const ServerAddress &address);

} // namespace qv
