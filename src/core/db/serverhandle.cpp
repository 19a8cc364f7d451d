// The server connection under Qt's PostgreSQL driver, for the copies that stream whole tables.
#include "db/database.h"

#include <QSqlDriver>

namespace qv {

void *Database::serverHandle() const
{
    if (engine_ == Engine::Server) {
        const QVariant h = QSqlDatabase::database(connection_, false).driver()->handle();
        // The driver names libpq's type by its struct ("pg_conn*") or by its typedef.
        if (h.isValid() && (qstrcmp(h.typeName(), "PGconn*") == 0 || qstrcmp(h.typeName(), "pg_conn*") == 0))
            return *static_cast<void *const *>(h.constData());
    }
    throw DbError(QStringLiteral("无法读取%1的连接").arg(path_));
}

} // namespace qv
