#include "maintenance/bookfile.h"

#include "db/database.h"
#include "db/schema.h"

#include <QDir>
#include <QFileInfo>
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
