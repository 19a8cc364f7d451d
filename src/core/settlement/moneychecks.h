#pragma once

#include "db/database.h"
#include "masterdata/namelists.h"

#include <QString>

namespace qv {

// What the money windows check against the book inside their transactions.

// A partner that has not been deleted (a disabled one still settles its balance).
inline bool isLivePartner(Database &db, int partnerId)
{
    return partnerId != 0 && db.exists(QStringLiteral("SELECT 1 FROM SUnits WHERE ID = ? AND theDel = '否'"), {partnerId});
}

} // namespace qv
