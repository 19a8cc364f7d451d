#include "maintenance/backup.h"

#include "db/database.h"
#include "maintenance/bookfile.h"
#include "maintenance/partfiles.h"
#include "maintenance/serverbookcopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qv {

QString backupPathFor(const QString &folder, const QString &workDate)
{
    QString path = folder + u'/' + workDate + QStringLiteral(".edb");
    path.replace(QStringLiteral("//"), QStringLiteral("/"));
    return path;
}

Done backupBook(Database &db, const QString &dest)
{
    const QFileInfo target(dest);
    const QString shown = QDir::toNativeSeparators(target.absoluteFilePath());
    // Renamed over the open book (or its log), the copy would leave the program writing into a
    // file that no longer has a name: everything saved after it would be lost.
    if (!db.onServer() && isTheBookOrItsLog(db.path(), dest))
        return Refusal{QStringLiteral("%1 就是正在使用的数据库文件，不能用作备份文件，请选择其他文件夹。").arg(shown), {}};
    if (!target.absoluteDir().exists())
        return Refusal{QStringLiteral("备份文件夹 %1 不存在").arg(QDir::toNativeSeparators(target.absolutePath())), {}};
    if (target.isDir())
        return Refusal{QStringLiteral("%1 是一个文件夹，不能写成备份文件").arg(shown), {}};
    // A book damaged inside is said before a copy of it could take the place of a good backup.
    if (const QString damage = db.onServer() ? QString() : bookDamage(db.path()); !damage.isEmpty())
        return Refusal{damage, {}};
    // Copies left by backups killed half-way go first; then a name of our own beside the
    // target: the rename at the end stays on one disk.
    removeStaleParts(target.absolutePath());
    PartFile part(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!part.create())
        return Refusal{QStringLiteral("无法在 %1 写入备份文件：%2")
                           .arg(QDir::toNativeSeparators(target.absolutePath()), part.errorString()),
                       {}};
    const QString partName = part.fileName();
    // A server book becomes a book file of the same kind, read as one moment of the server.
    const QString copyError = db.onServer() ? writeServerBookFile(db, partName) : engineCopy(db.engineHandle(), partName);
    if (!copyError.isEmpty())
        return Refusal{QStringLiteral("无法写入备份文件 %1：%2").arg(shown, copyError), {}};
    if (const QString problem = bookFileProblem(partName, dest); !problem.isEmpty())
        return Refusal{QStringLiteral("备份文件未通过检查：%1").arg(problem), {}};
    // The backup may be read by whoever may read the book, no more (a server book's: its
    // owner on this PC alone).
    if (!db.onServer())
        QFile::setPermissions(partName, QFile::permissions(db.path()));
    if (!syncToDisk(partName) || !replaceFile(partName, target.absoluteFilePath()))
        return Refusal{QStringLiteral("无法写入备份文件 %1").arg(shown), {}};
    part.keep(); // it has its real name now
    return {};
}

} // namespace qv
