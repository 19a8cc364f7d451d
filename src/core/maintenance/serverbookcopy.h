#pragma once

#include "db/schema.h"

#include <QString>
#include <QTemporaryDir>
#include <vector>

namespace qv {

class Database;

// A whole book copied between a server and a file, table by table: the backup of a server book
// (a book file of the same kind as a file book's backup), its restore, and the move of a file
// book onto a server.

// The tables such a copy moves, in order: every table of the schema, then the automatic
// backup settings where `source` has them. The day counts are not among them: the receiving
// book counts its documents afresh.
std::vector<TableDef> bookCopyTables(Database &source);

// Writes the server book `db` into the new, empty file `target` as a book file: our schema,
// application id, indexes and triggers, and every row as one committed moment of the server
// book showed it. Gives the reason (the engine's words) when it could not, else empty text.
QString writeServerBookFile(Database &db, const QString &target);

// A copy of the book file `file` (the one a person chose) in `dir`, read through the engine
// (commits in its log included), checked as ours, complete and sound, and brought up to
// today's own tables. `copy` receives its path. Gives why it cannot be used, naming `file`.
QString checkedBookCopy(const QString &file, const QTemporaryDir &dir, QString &copy);

// Replaces the rows of every table of the server book `db` with those of the book file open
// as `source`, inside the transaction open on `db`: identities set past the highest IDs (and
// past those the file had given out), the order of entry as the file kept it, the day counts
// made afresh. Throws DbError (naming `shownFile`, the table, row and column of a value the
// server could not hold as it is).
void fillServerBook(Database &db, Database &source, const QString &shownFile);

// After a fill has committed: the server learns what the tables now hold, so that the first
// lists on the book are planned for its real size (it would otherwise learn it only later).
void analyzeServerBook(Database &db);

} // namespace qv
