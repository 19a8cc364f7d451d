#pragma once

#include <QString>
#include <QStringList>

namespace qv {

// What the program is asked to do. Every verb but Run works without a display.
enum class Verb { Run, Init, Check, Backup, Restore, Migrate };

// The command line, read before anything else starts.
struct CommandLine {
    Verb verb = Verb::Run;
    bool help = false;    // --help: the verb's usage on standard output, exit 0
    bool version = false; // --version: the version on standard output, exit 0
    QString home;         // --home DIR; empty when not given
    QString server;       // --server URL: a book on a PostgreSQL server; empty when not given
    QString target;       // init: the folder to lay out; backup: the destination; migrate: the book file
    // Set when the line is refused (an unknown option, a stray or missing argument): what was
    // wrong, in one line. The program prints it with the verb's usage and ends with status 2.
    QString error;

    bool refused() const { return !error.isEmpty(); }
};

// Reads the arguments as main() receives them (arguments[0] is the program). Options of Qt's
// own (-platform NAME, -style NAME, -reverse, …) are let through for the windows.
CommandLine parseCommandLine(const QStringList &arguments);

// The usage of one verb (Run: of the whole program, listing every verb).
QString usageText(Verb verb);

// "Qorvan进销存软件 5.6.0.1 单机版": the same version the about box shows.
QString versionText();

} // namespace qv
