#pragma once

#include <QString>
#include <QTemporaryFile>

namespace qv {

// The hidden copy a backup or a restore writes beside its target before it takes the target's
// name (".{name}.XXXXXX", ".db.edb.restoring.XXXXXX"). While the program works on it, it holds
// a lock on it; a copy left by a run that was killed half-way holds none, and the next backup,
// restore or start removes it (removeStaleParts). Removed when dropped unless kept.
class PartFile {
public:
    // `pattern` as QTemporaryFile takes it: a path ending in "XXXXXX".
    explicit PartFile(const QString &pattern);
    ~PartFile();
    PartFile(const PartFile &) = delete;
    PartFile &operator=(const PartFile &) = delete;

    // Creates the file (empty) and takes its lock.
    bool create();
    QString fileName() const { return file_.fileName(); }
    QString errorString() const { return file_.errorString(); }
    void setPermissions(QFileDevice::Permissions p) { file_.setPermissions(p); }
    // It has taken its real name: not removed.
    void keep() { file_.setAutoRemove(false); }

private:
    QTemporaryFile file_;
    int lock_ = -1;
};

// Removes the copies of our own naming in `folder` that no running backup or restore holds
// and that have not been written to for a minute. Gives how many were removed.
int removeStaleParts(const QString &folder);

} // namespace qv
