#pragma once

#include <QString>
#include <QStringList>

namespace qv {

// The pieces of SQL that are the engine's own dialect. Everything outside db/ builds its
// statements from these, so that another engine needs only another copy of this file.
namespace sql {

// " (column = ?)" comparing text as the book always has: without regard to case.
inline QString sameText(const QString &column)
{
    return QStringLiteral("(") + column + QStringLiteral(" = ? COLLATE NOCASE)");
}

// "Insert the row, or add to its value where a row with the same keys exists": one statement,
// atomic through the unique index over the keys. Values bind as keys..., amount. A sum beyond
// the whole numbers (which the engine would turn into a floating-point value) is not written:
// the statement then changes no row.
inline QString insertOrAdd(const QString &table, const QStringList &keys, const QString &amountColumn)
{
    QStringList marks;
    for (qsizetype i = 0; i <= keys.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4) ON CONFLICT (%2) DO UPDATE SET %3 = %3 + excluded.%3 "
                          "WHERE typeof(%3 + excluded.%3) = 'integer'")
        .arg(table, keys.join(QStringLiteral(", ")), amountColumn, marks.join(QStringLiteral(", ")));
}

// True where a column holds anything but a whole number (a REAL, TEXT or BLOB value).
inline QString notWholeNumber(const QString &column)
{
    return QStringLiteral("typeof(%1) <> 'integer'").arg(column);
}

// A column's value as text that shows its stored type too ("real 12.5", "text '12'").
inline QString storedValueText(const QString &column)
{
    return QStringLiteral("typeof(%1) || ' ' || quote(%1)").arg(column);
}

} // namespace sql

} // namespace qv
