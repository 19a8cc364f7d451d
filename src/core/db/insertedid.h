#pragma once

#include "db/database.h"

namespace qv {

// The ID the last insert into `table` on this connection gave its row. A trigger's own inserts
// into other tables never stand in for it (on the file the engine keeps the statement's row id;
// on a server each table counts with a sequence of its own).
inline int insertedId(Database &db, const QString &table)
{
    if (db.onServer())
        return db.scalar(QStringLiteral("SELECT currval(pg_get_serial_sequence(?, 'id'))"), {table.toLower()}).toInt();
    return db.scalar(QStringLiteral("SELECT last_insert_rowid()")).toInt();
}

} // namespace qv
