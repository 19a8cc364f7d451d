#include "maintenance/backup.h"

#include "db/database.h"
#include "maintenance/bookfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <sqlite3.h>

namespace qv {

QString backupPathFor(const QString &folder, const QString &workDate)
{
    QString path = folder + u'/' + workDate + QStringLiteral(".edb");
    path.replace(QStringLiteral("//"), QStringLiteral("/"));
    return path;
}

namespace {

// Copies the book behind `source` into the empty database file `target` through the engine's
// online backup, then makes the copy a file that stands alone (no log beside it).
QString engineCopy(sqlite3 *source, const QString &target)
{
    sqlite3 *dest = nullptr;
    QString error;
    if (sqlite3_open_v2(QFile::encodeName(target).constData(), &dest, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        error = QString::fromUtf8(sqlite3_errmsg(dest));
    } else if (sqlite3_backup *b = sqlite3_backup_init(dest, "main", source, "main")) {
        // All pages in one step: the copy is one moment of the book, however busy it is.
        int rc = sqlite3_backup_step(b, -1);
        for (int tries = 0; (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && tries < 50; ++tries) {
            sqlite3_sleep(100);
            rc = sqlite3_backup_step(b, -1);
        }
        const int finish = sqlite3_backup_finish(b);
        if (rc != SQLITE_DONE || finish != SQLITE_OK)
            error = QString::fromUtf8(sqlite3_errstr(rc != SQLITE_DONE ? rc : finish));
        else if (sqlite3_exec(dest, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
            error = QString::fromUtf8(sqlite3_errmsg(dest));
    } else {
        error = QString::fromUtf8(sqlite3_errmsg(dest));
    }
    sqlite3_close_v2(dest);
    return error;
}

} // namespace

Done backupBook(Database &db, const QString &dest)
{
    const QFileInfo target(dest);
    const QString shown = QDir::toNativeSeparators(target.absoluteFilePath());
    if (!target.absoluteDir().exists())
        return Refusal{QStringLiteral("备份文件夹 %1 不存在").arg(QDir::toNativeSeparators(target.absolutePath())), {}};
    if (target.isDir())
        return Refusal{QStringLiteral("%1 是一个文件夹，不能写成备份文件").arg(shown), {}};
    // A name of our own beside the target: the rename at the end stays on one disk.
    QTemporaryFile part(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!part.open())
        return Refusal{QStringLiteral("无法在 %1 写入备份文件：%2")
                           .arg(QDir::toNativeSeparators(target.absolutePath()), part.errorString()),
                       {}};
    part.close();
    const QString partName = part.fileName();
    const QString copyError = engineCopy(static_cast<sqlite3 *>(db.engineHandle()), partName);
    if (!copyError.isEmpty())
        return Refusal{QStringLiteral("无法写入备份文件 %1：%2").arg(shown, copyError), {}};
    if (const QString problem = bookFileProblem(partName, dest); !problem.isEmpty())
        return Refusal{QStringLiteral("备份文件未通过检查：%1").arg(problem), {}};
    // The backup may be read by whoever may read the book, no more.
    QFile::setPermissions(partName, QFile::permissions(db.path()));
    if (!syncToDisk(partName) || !replaceFile(partName, target.absoluteFilePath()))
        return Refusal{QStringLiteral("无法写入备份文件 %1").arg(shown), {}};
    part.setAutoRemove(false); // it has its real name now
    return {};
}

} // namespace qv
