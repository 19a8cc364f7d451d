/*
 * Decides where the program's data folder lies and lays out a new one. resolveDataHome tries the
 * --home option, then QORVAN_HOME, then the program's own folder, and falls back to the user's
 * data folder. Every path it returns passes through withSlash, so callers append "Data/db.edb"
 * directly. initDataFolder creates the Data, Image and Print folders, then builds the database
 * from the schema and the grantable menu items.
 */
#include "app/appsetup.h"

#include "app/commandline.h"
#include "app/menucatalog.h"
#include "db/database.h"
#include "db/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace qv {

static QString withSlash(QString dir)
{
    // Makes the path absolute and tidy before the slash is added: "data" under /home/u becomes
    // "/home/u/data/", and "a/../b" becomes ".../b/".
    dir = QDir::cleanPath(QDir(dir).absolutePath());
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

QString userDataHome()
{
    return withSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                     QStringLiteral("/Qorvan进销存"));
}

bool programFolderIsHome(const QString &programDir)
{
    const QFileInfo dir(programDir);
    // An installed program lives in <prefix>/bin, shared by every program there, even where this
    // user may write (root, ~/.local/bin): its data never goes beside it.
    return dir.isDir() && dir.isWritable() && QDir(dir.absoluteFilePath()).dirName() != QLatin1String("bin");
}

DataHome resolveDataHome(const QStringList &arguments, const QString &programDir)
{
    // Any refusal in the parsed line is ignored here; only the home value is used.
    const QString home = parseCommandLine(arguments).home;
    if (!home.isEmpty())
        return {withSlash(home)};
    const QString env = qEnvironmentVariable("QORVAN_HOME");
    if (!env.isEmpty())
        return {withSlash(env)};
    if (programFolderIsHome(programDir))
        return {withSlash(programDir)};
    // The flag marks that the user folder was taken because nothing else applied.
    return {userDataHome(), true};
}

QString resolveAppPath(const QStringList &arguments, const QString &programDir)
{
    return resolveDataHome(arguments, programDir).path;
}

QString initDataFolder(const QString &dirArg)
{
    const QString dir = withSlash(dirArg);
    const QString dbPath = dir + QStringLiteral("Data/db.edb");
    if (QFileInfo::exists(dbPath))
        return QStringLiteral("数据库 %1 已经存在，未做任何改动。").arg(QDir::toNativeSeparators(dbPath));
    QDir root;
    if (!root.mkpath(dir + QStringLiteral("Data")) || !root.mkpath(dir + QStringLiteral("Image")) ||
        !root.mkpath(dir + QStringLiteral("Print")))
        return QStringLiteral("无法在 %1 下创建文件夹。").arg(QDir::toNativeSeparators(dir));
    // Build into a side file and move it into place only when complete, so a failure never
    // leaves a half-made database behind.
    const QString temp = dbPath + QStringLiteral(".new");
    // Clears a side file left from an earlier attempt, so createNew starts from nothing.
    QFile::remove(temp);
    try {
        Database db = Database::createNew(temp);
        std::vector<MenuRow> menu;
        // Each grantable menu item becomes a row for the schema, by code and menu name.
        for (const MenuItemDef *item : grantableMenuItems())
            menu.push_back({item->code(), item->menuName()});
        createSchema(db, menu);
    } catch (const DbError &e) {
        QFile::remove(temp);
        return QStringLiteral("创建数据库 %1 失败：%2").arg(QDir::toNativeSeparators(dbPath), e.message());
    }
    // The rename is the last step; if it fails, the side file is removed and dbPath stays absent.
    if (!QFile::rename(temp, dbPath)) {
        QFile::remove(temp);
        return QStringLiteral("无法写入 %1。").arg(QDir::toNativeSeparators(dbPath));
    }
    // An empty string means success; every other return is a message naming the path.
    return QString();
}

} // namespace qv
