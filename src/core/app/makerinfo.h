#pragma once

#include <QString>

namespace qv {

// Who made the program, as printed on the pages it produces: the footer of every exported
// sheet and the till receipt name the same web address, so it lives here once.
inline const QString MakerName = QStringLiteral("Qorvan进销存");
inline const QString MakerWebAddress = QStringLiteral("www.qorvan.cn");

} // namespace qv
