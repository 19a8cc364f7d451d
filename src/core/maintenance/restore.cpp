#include "maintenance/restore.h"

#include "db/database.h"
#include "db/schema.h"
#include "maintenance/backup.h"
#include "maintenance/bookfile.h"
#include "maintenance/partfiles.h"
#include "maintenance/serverbookcopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <unistd.h>

namespace qv {

namespace {

void removeLogs(const QString &book)
{
    for (const char *suffix : {"-wal", "-shm", "-journal"})
        QFile::remove(book + QString::fromLatin1(suffix));
}

Done restoreServerBook(Database &db, const QString &backupFile, const QString &keepAs)
{
    const auto refused = [&](const QString &why) {
        return Refusal{QStringLiteral("%1 没有改动。%2").arg(db.path(), why), {}};
    };
    QTemporaryDir dir;
    QString copy;
    if (const QString problem = checkedBookCopy(backupFile, dir, copy); !problem.isEmpty())
        return refused(problem);
    if (db.transactionDepth() > 0)
        return refused(QStringLiteral("请先完成正在进行的操作。"));
    if (!keepAs.isEmpty()) {
        // A PC that has only ever opened a server book may have no data folder yet.
        QDir().mkpath(QFileInfo(keepAs).absolutePath());
        if (const Done kept = backupBook(db, keepAs); !kept)
            return refused(QStringLiteral("替换前的账本未能保存：") + kept.refusal().message);
    }
    try {
        Database source = Database::openExisting(copy, Database::Access::ReadOnly);
        Transaction tx(db);
        // A PC keeping a table busy for long is said, not waited for without end.
        db.execPlain(QStringLiteral("SET LOCAL lock_timeout = '60s'"));
        fillServerBook(db, source, backupFile);
        tx.commit();
    } catch (const DbError &e) {
        return refused(e.message());
    }
    try {
        analyzeServerBook(db);
    } catch (const DbError &) {
        // only the planner's figures: the restore stands
    }
    return {};
}

} // namespace

Done restoreBook(Database &db, const QString &backupFile, const QString &keepServerBookAs)
{
    if (db.onServer())
        return restoreServerBook(db, backupFile, keepServerBookAs);
    const QString book = QFileInfo(db.path()).absoluteFilePath();
    const QString shown = QDir::toNativeSeparators(backupFile);
    const auto refused = [](const QString &why) { return Refusal{why, {}}; };
    if (isTheBookOrItsLog(book, backupFile))
        return refused(QStringLiteral("%1 就是正在使用的数据库文件").arg(shown));

    const QString folder = QFileInfo(book).absolutePath();
    removeStaleParts(folder); // copies left by restores killed half-way
    PartFile copy(folder + QStringLiteral("/.db.edb.restoring.XXXXXX"));
    if (!copy.create())
        return refused(QStringLiteral("无法在数据文件夹写入：%1").arg(copy.errorString()));
    // Through the engine, not byte by byte: commits still in the chosen file's log (a book left
    // by a crash, or one open in another program) are part of what is restored.
    if (const QString problem = copyThroughEngine(backupFile, copy.fileName()); !problem.isEmpty())
        return refused(problem);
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
    if (!linked || !syncToDisk(copy.fileName()) || !replaceFile(copy.fileName(), book)) {
        db = Database::openExisting(book);
        return refused(QStringLiteral("无法替换数据库文件 %1").arg(QDir::toNativeSeparators(book)));
    }
    copy.keep();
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
