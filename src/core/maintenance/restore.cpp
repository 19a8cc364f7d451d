#include "maintenance/restore.h"

#include "db/database.h"
#include "db/schema.h"
#include "maintenance/bookfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <unistd.h>

namespace qv {

namespace {

// A byte copy of `from` into the open file `to`, flushed to the disk.
bool copyInto(const QString &from, QFile &to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    char buffer[1 << 16];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (to.write(buffer, n) != n)
            return false;
    }
    return to.flush() && ::fsync(to.handle()) == 0;
}

void removeLogs(const QString &book)
{
    for (const char *suffix : {"-wal", "-shm", "-journal"})
        QFile::remove(book + QString::fromLatin1(suffix));
}

} // namespace

Done restoreBook(Database &db, const QString &backupFile)
{
    const QString book = QFileInfo(db.path()).absoluteFilePath();
    const QString shown = QDir::toNativeSeparators(backupFile);
    const auto refused = [](const QString &why) { return Refusal{why, {}}; };
    if (QFileInfo(backupFile).absoluteFilePath() == book)
        return refused(QStringLiteral("%1 就是正在使用的数据库文件").arg(shown));

    QTemporaryFile copy(QFileInfo(book).absolutePath() + QStringLiteral("/.db.edb.restoring.XXXXXX"));
    if (!copy.open())
        return refused(QStringLiteral("无法在数据文件夹写入：%1").arg(copy.errorString()));
    if (!copyInto(backupFile, copy))
        return refused(QStringLiteral("无法读取文件 %1").arg(shown));
    copy.close();
    // The restored book is reachable by whoever could reach the old one.
    copy.setPermissions(QFile::permissions(book));
    if (const QString problem = bookFileProblem(copy.fileName(), backupFile); !problem.isEmpty())
        return refused(problem);

    // Everything committed goes into the book file and the log is retired; switching away from
    // the log needs the book to ourselves, so this is also the test that no other program has
    // it open (a book check, a backup from the command line).
    try {
        db.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        const QString mode = db.scalar(QStringLiteral("PRAGMA journal_mode = DELETE")).toString();
        if (mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
            throw DbError(mode);
    } catch (const DbError &) {
        try {
            db.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        } catch (const DbError &) {
        }
        return refused(QStringLiteral("数据库文件 %1 正被其他程序使用，请关闭其他程序后再恢复。")
                           .arg(QDir::toNativeSeparators(book)));
    }
    {
        // Moved out and dropped: the connection closes here, and `db` is assigned anew below.
        Database closing = std::move(db);
    }
    removeLogs(book);

    // The old book stays under its second name; the book's own name is never missing.
    const QString kept = book + BeforeRestoreSuffix;
    QFile::remove(kept);
    const bool linked = ::link(QFile::encodeName(book).constData(), QFile::encodeName(kept).constData()) == 0 ||
                        QFile::copy(book, kept);
    if (!linked || !replaceFile(copy.fileName(), book)) {
        db = Database::openExisting(book);
        return refused(QStringLiteral("无法替换数据库文件 %1").arg(QDir::toNativeSeparators(book)));
    }
    copy.setAutoRemove(false);
    removeLogs(book);
    try {
        db = Database::openExisting(book);
        upgradeBook(db);
    } catch (const DbError &e) {
        // The checked copy would not open after all: the old book goes back, so the program
        // never goes on without one.
        replaceFile(kept, book);
        removeLogs(book);
        db = Database::openExisting(book);
        return refused(QStringLiteral("恢复后的数据库无法打开：%1，原来的数据库已放回。").arg(e.message()));
    }
    return {};
}

} // namespace qv
