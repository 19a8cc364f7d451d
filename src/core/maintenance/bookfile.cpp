#include "maintenance/bookfile.h"

#include "db/database.h"
#include "db/schema.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace qv {

namespace {

// One engine connection of our own, closed on every way out.
struct Handle {
    sqlite3 *h = nullptr;
    ~Handle() { sqlite3_close_v2(h); }
};

// The first column of the first row of `sql` (with one bound text value, if given); false
// (with the engine's words) on an error.
bool firstText(sqlite3 *h, const char *sql, QString &out, QString &error, const QString &bound = QString())
{
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    const QByteArray value = bound.toUtf8();
    if (rc == SQLITE_OK && !bound.isNull())
        rc = sqlite3_bind_text(st, 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            out.clear();
            rc = SQLITE_OK;
        }
    }
    if (rc != SQLITE_OK)
        error = QString::fromUtf8(sqlite3_errmsg(h));
    sqlite3_finalize(st);
    return rc == SQLITE_OK;
}

} // namespace

QString bookFileProblem(const QString &path, const QString &shownName)
{
    const QString shown = QDir::toNativeSeparators(shownName);
    const QString notOurs = QStringLiteral("%1 不是本软件的数据库文件").arg(shown);
    if (!QFileInfo(path).isFile())
        return QStringLiteral("找不到文件 %1").arg(shown);
    Handle db;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db.h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return QStringLiteral("无法打开文件 %1：%2").arg(shown, QString::fromUtf8(sqlite3_errmsg(db.h)));
    QString value, error;
    // A file that is no database at all fails on its first read; a cut-off one may too.
    if (!firstText(db.h, "PRAGMA application_id", value, error))
        return sqlite3_extended_errcode(db.h) == SQLITE_NOTADB
                   ? notOurs
                   : QStringLiteral("%1 已损坏，无法使用：%2").arg(shown, error);
    if (value.toInt() != ApplicationId)
        return notOurs;
    QString tables;
    for (const TableDef &t : schemaTables()) {
        if (t.name.startsWith(u'Q')) // our own additions: a book made before them lacks them
            continue;
        if (!firstText(db.h, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?", value, error, t.name))
            return QStringLiteral("%1 已损坏，无法使用：%2").arg(shown, error);
        if (value.isEmpty())
            return QStringLiteral("%1 缺少数据表 %2，不是完整的本软件数据库文件").arg(shown, t.name);
    }
    if (!firstText(db.h, "PRAGMA integrity_check", value, error))
        return QStringLiteral("%1 已损坏，无法使用：%2").arg(shown, error);
    if (value != QLatin1String("ok"))
        return QStringLiteral("%1 已损坏，无法使用：%2").arg(shown, value);
    return {};
}

namespace {

// The real path of a file that may not exist yet: its folder resolved, its name kept.
QString realPath(const QString &path)
{
    const QFileInfo fi(path);
    const QString folder = QFileInfo(fi.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? fi.absoluteFilePath() : folder + u'/' + fi.fileName();
}

} // namespace

bool isTheBookOrItsLog(const QString &book, const QString &path)
{
    QStringList names;
    for (const QString &b : {realPath(book), QFileInfo(book).canonicalFilePath()})
        if (!b.isEmpty())
            for (const char *suffix : {"", "-wal", "-shm", "-journal"})
                names << b + QString::fromLatin1(suffix);
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return names.contains(realPath(path)) || (!canonical.isEmpty() && names.contains(canonical));
}

QString engineCopy(void *sourceHandle, const QString &target)
{
    sqlite3 *source = static_cast<sqlite3 *>(sourceHandle);
    Handle dest;
    if (sqlite3_open_v2(QFile::encodeName(target).constData(), &dest.h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(dest.h));
    sqlite3_backup *b = sqlite3_backup_init(dest.h, "main", source, "main");
    if (!b)
        return QString::fromUtf8(sqlite3_errmsg(dest.h));
    // All pages in one step: the copy is one moment of the book, however busy it is.
    int rc = sqlite3_backup_step(b, -1);
    for (int tries = 0; (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && tries < 50; ++tries) {
        sqlite3_sleep(100);
        rc = sqlite3_backup_step(b, -1);
    }
    const int finish = sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE || finish != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errstr(rc != SQLITE_DONE ? rc : finish));
    if (sqlite3_exec(dest.h, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(dest.h));
    return {};
}

QString copyThroughEngine(const QString &from, const QString &target)
{
    const QString shown = QDir::toNativeSeparators(from);
    if (!QFileInfo(from).isFile())
        return QStringLiteral("无法读取文件 %1").arg(shown);
    // Read-only: the engine reads the file's log as it would show it, and writes nothing back
    // into the chosen file (no checkpoint, no recovery written).
    Handle source;
    if (sqlite3_open_v2(QFile::encodeName(from).constData(), &source.h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return QStringLiteral("无法读取文件 %1：%2").arg(shown, QString::fromUtf8(sqlite3_errmsg(source.h)));
    sqlite3_busy_timeout(source.h, 5000);
    sqlite3_db_config(source.h, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // The engine's first read tells what the file is.
    QString value, error;
    if (!firstText(source.h, "PRAGMA application_id", value, error)) {
        const int code = sqlite3_errcode(source.h);
        if (code == SQLITE_NOTADB)
            return QStringLiteral("%1 不是本软件的数据库文件").arg(shown);
        if (code == SQLITE_CORRUPT)
            return QStringLiteral("%1 已损坏，无法使用：%2").arg(shown, error);
        return QStringLiteral("无法读取文件 %1：%2").arg(shown, error);
    }
    if (const QString copyError = engineCopy(source.h, target); !copyError.isEmpty()) {
        const auto is = [&](int code) { return copyError == QString::fromUtf8(sqlite3_errstr(code)); };
        if (is(SQLITE_NOTADB))
            return QStringLiteral("%1 不是本软件的数据库文件").arg(shown);
        if (is(SQLITE_CORRUPT))
            return QStringLiteral("%1 已损坏，无法使用：%2").arg(shown, copyError);
        return QStringLiteral("无法读取文件 %1：%2").arg(shown, copyError);
    }
    return {};
}

QString bookDamage(const QString &path)
{
    Handle db;
    QString value, error;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db.h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db.h, 5000);
        if (firstText(db.h, "PRAGMA quick_check", value, error) && value == QLatin1String("ok"))
            return {};
        if (error.isEmpty())
            error = value.simplified().left(200);
        const int code = sqlite3_errcode(db.h);
        // Another program holding the book, or a folder we may not read, is no damage.
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_CANTOPEN || code == SQLITE_PERM)
            return {};
    } else {
        return {};
    }
    return QStringLiteral("数据库文件 %1 已损坏（%2）。继续使用可能丢失数据，请用 数据恢复 从最近的备份恢复。")
        .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), error);
}

bool syncToDisk(const QString &path)
{
    const bool folder = QFileInfo(path).isDir();
    const int fd = ::open(QFile::encodeName(path).constData(), folder ? O_RDONLY | O_DIRECTORY : O_RDWR);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool replaceFile(const QString &from, const QString &to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return false;
    syncToDisk(QFileInfo(to).absolutePath());
    return true;
}

} // namespace qv
