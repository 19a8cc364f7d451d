#pragma once

#include <QString>
#include <QStringList>

namespace qv {

// Where the program keeps its data (its AppPath), always ending with "/": --home DIR, else
// $QORVAN_HOME, else the program's own folder when it may hold the data (a build folder), else
// the user's own data folder (an installed program).
struct DataHome {
    QString path;
    bool userFolder = false; // the user's data folder, chosen because nothing else was
};
DataHome resolveDataHome(const QStringList &arguments, const QString &programDir);
QString resolveAppPath(const QStringList &arguments, const QString &programDir);

// The user's own data folder: $XDG_DATA_HOME/Qorvan进销存/ (~/.local/share/Qorvan进销存/).
QString userDataHome();

// Whether the program's folder keeps the data beside the program: it can be written and is not
// an installed program's bin folder.
bool programFolderIsHome(const QString &programDir);

// Creates DIR/Data/db.edb with every table and initial row, plus DIR/Image and DIR/Print.
// Refuses (returning the message) when a database is already there; returns empty on success.
QString initDataFolder(const QString &dir);

} // namespace qv
