/*
 * Replaces or removes the main window's background picture. A replacement is first decoded to
 * prove it is an image. It is then copied byte for byte into a temporary file in the program's
 * folder, synced to disk and put over the target. Only then is the old picture gone. Every failure
 * before that step leaves the existing picture as it was.
 */
#include "maintenance/backgroundfile.h"

#include "maintenance/bookfile.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryFile>

namespace qv {

Done replaceBackground(const QString &appPath, const QString &picture)
{
    const QString shown = QDir::toNativeSeparators(picture);
    QImageReader reader(picture);
    // read() decodes the whole image, so a file with a picture's extension but unreadable contents
    // is refused before anything is written.
    if (reader.read().isNull())
        return Refusal{QStringLiteral("%1 不是可以读取的图片，背景图没有更换。").arg(shown), {}};
    const QString target = backgroundPath(appPath);
    const QString failed = QStringLiteral("背景图保存失败：无法写入 %1，原来的背景图没有改动。")
                               .arg(QDir::toNativeSeparators(target));
    QFile in(picture);
    QTemporaryFile copy(appPath + QStringLiteral(".bj.jpg.XXXXXX"));
    if (!in.open(QIODevice::ReadOnly) || !copy.open())
        return Refusal{failed, {}};
    const QByteArray bytes = in.readAll();
    // A short write or a failed flush refuses. The QTemporaryFile then deletes its partial copy
    // when it goes out of scope.
    if (copy.write(bytes) != bytes.size() || !copy.flush())
        return Refusal{failed, {}};
    copy.close();
    // The program's own files are readable by whoever runs it, not only by the temporary owner.
    copy.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (!syncToDisk(copy.fileName()) || !replaceFile(copy.fileName(), target))
        return Refusal{failed, {}};
    // Auto-removal is turned off only after the copy has taken the target's place.
    copy.setAutoRemove(false);
    return {};
}

Done removeBackground(const QString &appPath)
{
    const QString target = backgroundPath(appPath);
    // The exists() check makes a missing picture count as success.
    if (QFile::exists(target) && !QFile::remove(target))
        return Refusal{QStringLiteral("无法删除背景图 %1").arg(QDir::toNativeSeparators(target)), {}};
    return {};
}

} // namespace qv
