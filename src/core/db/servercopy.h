#pragma once

#include "db/schema.h"

#include <QString>
#include <QtGlobal>

namespace qv {

class Database;

// Whole tables moved between a book on a server and a book file, a batch of rows at a time
// through the server's COPY (never a whole table in memory), for the backup of a server book,
// its restore and the move of a file book onto a server.

// A read of the server book that sees one committed moment of it from start to end
// (REPEATABLE READ, READ ONLY) on the book's own connection, taking no writer's lock: the
// program and other PCs go on saving meanwhile. It writes nothing; leaving the scope ends it.
// Throws DbError while the connection is inside a transaction of its own.
class ServerSnapshot {
public:
    explicit ServerSnapshot(Database &db);
    ~ServerSnapshot();
    ServerSnapshot(const ServerSnapshot &) = delete;
    ServerSnapshot &operator=(const ServerSnapshot &) = delete;

private:
    void *conn_;
};

// Copies the rows of the server book's table `def` (its columns, by name) into the same table
// of the file open on `file` (a sqlite3*), adding to its rows. `rows` receives how many.
// Gives the engine's words on failure, else empty text.
QString copyTableFromServer(Database &server, void *file, const TableDef &def, qint64 &rows);

// Copies the rows of the file's table `def` into the server book's table, in the transaction
// the server connection has open. Each value is looked at on its way: one the server would
// have to change to hold it (anything but a whole number in a money, quantity or number
// column; bytes that are not UTF-8 text) stops the copy with a
// sentence naming `shownFile`, the table, the row's ID and the column. The transaction must
// then be rolled back. Gives that sentence or the engine's words, else empty text.
QString copyTableToServer(void *file, Database &server, const TableDef &def, const QString &shownFile, qint64 &rows);

} // namespace qv
