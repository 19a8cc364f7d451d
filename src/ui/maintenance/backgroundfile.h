#pragma once

#include "common/result.h"

#include <QString>

namespace qv {

// The main window's background picture: "bj.jpg" in the program's folder.
inline QString backgroundPath(const QString &appPath) { return appPath + QStringLiteral("bj.jpg"); }

// Puts a copy of `picture` in place of the background. Refused, with the old picture kept,
// when the file is not a picture the program can read or the copy cannot be written: the copy
// is made under a temporary name and only then renamed over "bj.jpg".
Done replaceBackground(const QString &appPath, const QString &picture);
// Removes the background picture; a missing one is no error.
Done removeBackground(const QString &appPath);

} // namespace qv
