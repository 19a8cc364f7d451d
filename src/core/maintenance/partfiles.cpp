/*
 * Manages the hidden part files written beside a target. PartFile creates a temporary file and
 * then takes an exclusive, non-blocking flock on it. Its destructor removes the file before
 * releasing the lock. removeStaleParts deletes matching files older than a minute, but only those
 * whose lock it can take.
 */
#include "maintenance/partfiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qv {

namespace {

// ".2024-03-15.edb.a1B2c3", ".qorvan-20240315-180000.edb.a1B2c3", ".db.edb.restoring.a1B2c3"
bool isOurPart(const QString &name)
{
    // A name matches when it starts with a dot, contains ".edb" with an optional ".restoring", and
    // ends in six letters or digits.
    static const QRegularExpression part(QStringLiteral("^\\..+\\.edb(\\.restoring)?\\.[A-Za-z0-9]{6}$"));
    return part.match(name).hasMatch();
}

// Returns an open descriptor holding the lock, or -1; the caller must close it to release the
// lock.
int lockFile(const QString &path, int mode)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::flock(fd, mode) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

PartFile::PartFile(const QString &pattern) : file_(pattern) {}

PartFile::~PartFile()
{
    // The file goes (unless kept) before its lock, so no sweep ever sees it unlocked.
    if (file_.autoRemove())
        file_.remove();
    if (lock_ >= 0)
        ::close(lock_);
}

bool PartFile::create()
{
    if (!file_.open())
        return false;
    file_.close();
    // The lock is taken on a fresh descriptor once the file has been created and closed.
    lock_ = lockFile(file_.fileName(), LOCK_EX | LOCK_NB);
    return true;
}

int removeStaleParts(const QString &folder)
{
    int removed = 0;
    // Files written to within the last sixty seconds are left alone.
    const QDateTime recent = QDateTime::currentDateTime().addSecs(-60);
    for (const QFileInfo &fi : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        if (!isOurPart(fi.fileName()) || fi.lastModified() > recent)
            continue;
        // A run still working on it holds its lock.
        const int fd = lockFile(fi.absoluteFilePath(), LOCK_EX | LOCK_NB);
        if (fd < 0)
            continue;
        if (QFile::remove(fi.absoluteFilePath()))
            ++removed;
        ::close(fd);
    }
    return removed;
}

} // namespace qv
