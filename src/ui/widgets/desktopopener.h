#pragma once

#include <QString>

namespace qv {

// Asking the desktop to open a file reports success as soon as its opener has started, even
// when the opener then finds no program for the file. So the desktop is asked first which
// program it would open the file with (xdg-mime, the freedesktop tool beside xdg-open):
// the program's desktop entry ("libreoffice-calc.desktop"), or empty when there is none.
// Without xdg-mime nothing can be asked: `unknown` is set and the opener is left to try.
QString desktopProgramFor(const QString &path, bool *unknown = nullptr);

// Opens the file with the desktop's program for its type; false when the desktop has none
// (nothing was started then). Goes through QDesktopServices, whose "file" handler tests
// replace to see what would be opened.
bool openWithDesktop(const QString &path);

} // namespace qv
