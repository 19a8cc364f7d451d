#pragma once

#include "common/condition.h"
#include "lists/listfilters.h"

#include <QString>

namespace qv {

// Pieces the master-data queries share; the list filters are in lists/listfilters.h.

// The state words of the enable/disable switch.
inline QString stateWord(bool enabled)
{
    return enabled ? QStringLiteral("启用") : QStringLiteral("停用");
}

} // namespace qv
