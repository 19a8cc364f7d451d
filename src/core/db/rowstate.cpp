#include "db/rowstate.h"

#include "db/database.h"

namespace qv {

void myState(Database &db, StateTable table, const QString &state, int id)
{
    // The table name comes from this fixed list only; the word and the id are bound.
    static const char *const names[] = {"SUser", "SShop", "SType", "SWare", "SAccount", "SStaff", "SUnits"};
    const QString name = QString::fromLatin1(names[static_cast<int>(table)]);
    db.exec(QStringLiteral("UPDATE %1 SET theState = ? WHERE ID = ?").arg(name), {state, id});
}

} // namespace qv
