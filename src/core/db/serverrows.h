#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariant>

struct pg_conn;
class QSqlDriver;

namespace qv {

// A statement run on a server book through libpq, its whole answer handed over as a QSqlQuery
// positioned before its first row. The answer is the program's own (not the driver's): reading
// it, keeping it or letting it go never talks to the server, so writes may be on their way
// meanwhile (see ServerWrites). Throws DbError (MoneyOverflow for a value beyond the range).
QSqlQuery serverQuery(pg_conn *conn, const QSqlDriver *driver, const QString &sql, const QVariantList &values,
                      const QString &book);

// A command with no values and no answer worth keeping (BEGIN, SET, …).
void serverCommand(pg_conn *conn, const QString &sql, const QString &book);

} // namespace qv
