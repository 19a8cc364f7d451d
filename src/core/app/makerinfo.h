#pragma once

#include <QString>

namespace qv {

// Who made the program, as printed on the pages it produces and shown in its windows: the
// footer of every exported sheet, the till receipt, the about box and the help menu name the
// same address, so it lives here once.
inline const QString MakerName = QStringLiteral("Qorvan进销存");
inline const QString MakerWebAddress = QStringLiteral("www.qorvan.cn");
inline const QString MakerHomePage = QStringLiteral("https://www.qorvan.cn/");
inline const QString MakerManualPage = QStringLiteral("https://www.qorvan.cn/help/");
inline const QString MakerTelephone = QStringLiteral("400-800-6688");

} // namespace qv
