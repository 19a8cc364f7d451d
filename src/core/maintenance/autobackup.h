#pragma once

#include "common/result.h"
#include "db/schema.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace qv {

class Database;

// "退出时自动备份": when the program ends it writes a backup into a folder and keeps the newest
// few there. Kept in a table of our own (QAutoBackup), beside the store row.
struct AutoBackupSettings {
    bool on = false;
    QString folder;
    int keep = 7; // how many automatic backups the folder keeps
};

AutoBackupSettings loadAutoBackup(Database &db);
// The settings' table (made when they are first saved), for the copies that move a whole book.
inline const QString AutoBackupTable = QStringLiteral("QAutoBackup");
TableDef autoBackupTableDef();
void ensureAutoBackupTable(Database &db);
// Checks (a folder when switched on; keep at least 1) and saves, in one transaction.
Done saveAutoBackup(Database &db, const AutoBackupSettings &settings);

// The file an automatic backup at `now` is written to: "qorvan-{yyyyMMdd-hhmmss}.edb".
QString autoBackupPath(const QString &folder, const QDateTime &now);
// The automatic backups in a folder, newest first (manual backups are never among them).
QStringList autoBackups(const QString &folder);

// Writes the backup of `now` and removes the oldest automatic backups beyond `keep`. Nothing
// when switched off. A backup that fails removes nothing.
Done runAutoBackup(Database &db, const AutoBackupSettings &settings, const QDateTime &now);

} // namespace qv
