/*
 * Keeps the automatic backup settings in row ID 1 of their own table and runs the backup at exit.
 * Loading returns the defaults when the table or the row is absent. Saving validates the settings,
 * creates the table if needed and upserts row 1 inside one transaction. A run writes a
 * time-stamped file through backupBook. It then lists the folder's automatic backups newest first
 * and deletes those beyond the keep count.
 */
#include "maintenance/autobackup.h"

#include "db/database.h"
#include "db/schema.h"
#include "db/values.h"
#include "maintenance/backup.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace qv {

namespace {

const QString &Table = AutoBackupTable;

} // namespace

TableDef autoBackupTableDef()
{
    return {Table,
            {{QStringLiteral("ID"), ColumnKind::AutoNumber},
             {QStringLiteral("theOn"), ColumnKind::Integer},
             {QStringLiteral("theFolder"), ColumnKind::Text},
             {QStringLiteral("theKeep"), ColumnKind::Integer}}};
}

void ensureAutoBackupTable(Database &db)
{
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS QAutoBackup (ID INTEGER PRIMARY KEY, theOn INTEGER NOT NULL "
                           "DEFAULT 0, theFolder TEXT, theKeep INTEGER NOT NULL DEFAULT 7)"));
}

AutoBackupSettings loadAutoBackup(Database &db)
{
    AutoBackupSettings s;
    // A book that has never saved these settings reads as the defaults: off, keep 7.
    if (!hasTable(db, Table))
        return s;
    QSqlQuery q = db.exec(QStringLiteral("SELECT theOn, theFolder, theKeep FROM QAutoBackup WHERE ID = 1"));
    if (q.next()) {
        s.on = q.value(0).toInt() != 0;
        s.folder = textOf(q.value(1));
        s.keep = q.value(2).toInt();
    }
    return s;
}

Done saveAutoBackup(Database &db, const AutoBackupSettings &s)
{
    // An empty or blank folder is refused only while switched on.
    if (s.on && s.folder.trimmed().isEmpty())
        return Refusal{mustNotBeEmpty(QStringLiteral("备份文件夹")), QStringLiteral("autoFolder")};
    if (s.keep < 1)
        return Refusal{outOfRange(QStringLiteral("保留份数")), QStringLiteral("autoKeep")};
    Transaction tx(db);
    ensureAutoBackupTable(db);
    // The upsert keeps the table at the single row ID 1.
    db.exec(QStringLiteral("INSERT INTO QAutoBackup (ID, theOn, theFolder, theKeep) VALUES (1, ?, ?, ?) "
                           "ON CONFLICT (ID) DO UPDATE SET theOn = excluded.theOn, theFolder = excluded.theFolder, "
                           "theKeep = excluded.theKeep"),
            {s.on ? 1 : 0, s.folder, s.keep});
    tx.commit();
    return {};
}

QString autoBackupPath(const QString &folder, const QDateTime &now)
{
    // The fixed-width stamp makes name order the same as time order.
    return QDir(folder).filePath(QStringLiteral("qorvan-%1.edb").arg(now.toString(QStringLiteral("yyyyMMdd-hhmmss"))));
}

QStringList autoBackups(const QString &folder)
{
    // The glob alone would also match names like "qorvan-x.edb"; the pattern keeps only exact
    // stamped names.
    static const QRegularExpression name(QStringLiteral("^qorvan-\\d{8}-\\d{6}\\.edb$"));
    QStringList out;
    // A reversed name sort gives newest first because of the fixed-width stamp.
    for (const QString &f : QDir(folder).entryList({QStringLiteral("qorvan-*.edb")}, QDir::Files, QDir::Name | QDir::Reversed))
        if (name.match(f).hasMatch())
            out << QDir(folder).filePath(f);
    return out;
}

Done runAutoBackup(Database &db, const AutoBackupSettings &s, const QDateTime &now)
{
    if (!s.on)
        return {};
    // A failed backup returns before the listing, so nothing is removed.
    if (const Done done = backupBook(db, autoBackupPath(s.folder, now)); !done)
        return done;
    const QStringList all = autoBackups(s.folder);
    // The list includes the backup just written; keep 3 removes index 3 onward. std::max keeps at
    // least the newest even when keep reads below 1.
    for (int i = std::max(1, s.keep); i < all.size(); ++i)
        QFile::remove(all[i]);
    return {};
}

} // namespace qv
