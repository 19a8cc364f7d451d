#pragma once

#include <QGuiApplication>

namespace qv::test {

// Fonts and painting need a GUI application; the core tests make one, headless, the first time
// a test asks for it, and keep it for the rest of the run.
inline void ensureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "qorvan_core_tests";
    static char *argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

} // namespace qv::test
