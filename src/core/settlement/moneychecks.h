#pragma once

#include "db/database.h"

#include <QString>

namespace qv {

// What the money windows check against the book inside their transactions.

// True when a row of the name list (SAccount, SStaff) carries the name: the drop-downs offer
// only such names, and a stale window must not write one that leads nowhere.
inline bool isListedName(Database &db, const QString &table, const QString &name)
{
    if (name.trimmed().isEmpty())
        return false;
    return db.exists(QStringLiteral("SELECT 1 FROM %1 WHERE theName = ?").arg(table), {name});
}

// A partner that has not been deleted (a disabled one still settles its balance).
inline bool isLivePartner(Database &db, int partnerId)
{
    return partnerId != 0 && db.exists(QStringLiteral("SELECT 1 FROM SUnits WHERE ID = ? AND theDel = '否'"), {partnerId});
}

} // namespace qv
