#pragma once

#include "db/database.h"

#include <QString>
#include <QStringList>

namespace qv {

// The pieces of SQL that are the engine's own dialect. Everything outside db/ builds its
// statements from these; each takes the book, whose engine decides the words.
namespace sql {

// " (column = ?)" comparing text as the book always has: without regard to case.
inline QString sameText(const Database &db, const QString &column)
{
    if (db.onServer())
        return QStringLiteral("(lower(") + column + QStringLiteral(") = lower(?))");
    return QStringLiteral("(") + column + QStringLiteral(" = ? COLLATE NOCASE)");
}

// "Insert the row, or add to its value where a row with the same keys exists": one statement,
// atomic through the unique index over the keys. Values bind as keys..., amount. A sum beyond
// the whole numbers (which the engine would turn into a floating-point value) is not written:
// the statement then changes no row.
// On a server the 64-bit column itself refuses such a sum, with an engine error.
inline QString insertOrAdd(const Database &db, const QString &table, const QStringList &keys, const QString &amountColumn)
{
    QStringList marks;
    for (qsizetype i = 0; i <= keys.size(); ++i)
        marks << QStringLiteral("?");
    const QString guard = db.onServer() ? QString() : QStringLiteral(" WHERE typeof(%3 + excluded.%3) = 'integer'");
    // The server wants the stored value named by its table beside the one being inserted.
    const QString stored = db.onServer() ? QStringLiteral("%1.%3") : QStringLiteral("%3");
    return (QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4) ON CONFLICT (%2) DO UPDATE SET %3 = ") + stored
            + QStringLiteral(" + excluded.%3") + guard)
        .arg(table, keys.join(QStringLiteral(", ")), amountColumn, marks.join(QStringLiteral(", ")));
}

// Whether an insert-or-add that changed no row tells that its sum left the range, as on the file.
// A server refuses such a sum with an error of its own, and asking how many rows changed would
// wait for its answer instead of sending the save's next write.
inline bool insertOrAddReportsOverflowByChanges(const Database &db) { return !db.onServer(); }

// Whether many rows are better read in one statement than with a kept statement per row: on a
// server each statement is a round trip to it; on the file a kept statement per row costs less.
inline bool readRowsTogether(const Database &db) { return db.onServer(); }

// True where a column holds anything but a whole number (a REAL, TEXT or BLOB value).
// A server's columns are typed: a whole-number column holds nothing else.
inline QString notWholeNumber(const Database &db, const QString &column)
{
    if (db.onServer())
        return QStringLiteral("FALSE");
    return QStringLiteral("typeof(%1) <> 'integer'").arg(column);
}

// A column's value as text that shows its stored type too ("real 12.5", "text '12'").
inline QString storedValueText(const Database &db, const QString &column)
{
    if (db.onServer())
        return QStringLiteral("CAST(%1 AS TEXT)").arg(column);
    return QStringLiteral("typeof(%1) || ' ' || quote(%1)").arg(column);
}

} // namespace sql

} // namespace qv
