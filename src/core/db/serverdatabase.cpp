// Opening a book on a PostgreSQL server, through Qt's PostgreSQL driver.
#include "db/database.h"

#include "db/connectioncache.h"

#include <QSqlDriver>
#include <QSqlError>
#include <libpq-fe.h>
#include <atomic>

namespace qv {

namespace {

QString nextServerConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("qorvan-server-%1").arg(++counter);
}

// An engine error at connecting, in words the person at the keyboard can act on.
DbError connectFailure(const QString &label, const QString &engineText)
{
    const QString t = engineText.toLower();
    if (t.contains(QLatin1String("password authentication failed")) || t.contains(QLatin1String("no password supplied"))
        || t.contains(QLatin1String("authentication failed")) || t.contains(QLatin1String("role \"")))
        return DbError(QStringLiteral("%1 拒绝了登录，请检查用户名和密码。").arg(label), DbError::Cause::LoginRefused);
    if (t.contains(QLatin1String("database \"")) && t.contains(QLatin1String("does not exist")))
        return DbError(QStringLiteral("找不到%1，请先在服务器上创建它。").arg(label));
    if (t.contains(QLatin1String("could not connect")) || t.contains(QLatin1String("connection refused"))
        || t.contains(QLatin1String("could not translate host name")) || t.contains(QLatin1String("no such file"))
        || t.contains(QLatin1String("timeout")))
        return DbError(QStringLiteral("无法连接%1，请检查服务器是否已开启、网络是否畅通。").arg(label));
    return DbError(QStringLiteral("无法打开%1：%2").arg(label, engineText.trimmed()));
}

} // namespace

Database Database::connectServer(const ServerAddress &address)
{
    const ServerSettings s = readServerAddress(address);
    if (!s.error.isEmpty())
        throw DbError(s.error);
    const QString label = serverBookLabel(s);
    Database d(nextServerConnectionName(), label, Engine::Server);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), d.connection_);
    if (!db.isValid())
        throw DbError(QStringLiteral("无法连接%1：缺少 Qt 的 PostgreSQL 驱动（libqt6sql6-psql）").arg(label));
    db.setHostName(s.host);
    if (!s.port.isEmpty())
        db.setPort(s.port.toInt());
    db.setDatabaseName(s.dbname);
    db.setUserName(s.user);
    db.setPassword(address.password.isEmpty() ? s.password : address.password);
    db.setConnectOptions(s.options);
    if (!db.open()) {
        const QSqlError e = db.lastError();
        throw connectFailure(label, e.databaseText().isEmpty() ? e.text() : e.databaseText());
    }
    d.startServerSession();
    return d;
}

void Database::startServerSession()
{
    execPlain(QStringLiteral("SET client_min_messages = warning"));
    // The server's own functions are looked up after the book's (its whole-number sum).
    // Every list is read to its end (a window reads the rest between events; exports and prints
    // read it all), so the planner plans a list's cursor for all its rows rather than for its
    // first tenth — a month's lines by the date, not by walking every line of the book. And a
    // list's sort stays in memory (a larger setting of the server's is kept).
    execPlain(QStringLiteral(
        "SELECT set_config('search_path', current_setting('search_path') || ', pg_catalog', false), "
        "set_config('cursor_tuple_fraction', '1', false), "
        "CASE WHEN pg_size_bytes(current_setting('work_mem')) < 32 * 1024 * 1024 "
        "THEN set_config('work_mem', '32MB', false) END"));
    if (readOnly_)
        execPlain(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
}

bool Database::serverConnectionLost(const QString &connection)
{
    const QSqlDatabase db = QSqlDatabase::database(connection, false);
    if (!db.isOpen())
        return true;
    const QVariant h = db.driver()->handle();
    const bool server = h.isValid() && (qstrcmp(h.typeName(), "PGconn*") == 0 || qstrcmp(h.typeName(), "pg_conn*") == 0);
    return server && PQstatus(*static_cast<PGconn *const *>(h.constData())) != CONNECTION_OK;
}

DbError Database::connectionLostError(const QString &path)
{
    return DbError(QStringLiteral("与%1的连接已中断，本次操作没有保存。请检查网络和数据库服务器后重试。").arg(path));
}

void Database::reconnect()
{
    // Readings of the old session end (their rows are lost with it); statements prepared in it
    // are gone with it.
    finishOpenReadings();
    cache_->statements.clear();
    cache_->serverWrites.reset();
    cache_->queries.clear();
    depth_ = 0;
    failed_ = false;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    db.close();
    if (!db.open())
        throw DbError(QStringLiteral("无法连接%1，请检查服务器是否已开启、网络是否畅通。").arg(path_));
    startServerSession();
}

Database Database::openServer(const ServerAddress &address, Access access)
{
    Database d = connectServer(address);
    const bool ours = d.exists(QStringLiteral("SELECT 1 FROM information_schema.tables "
                                              "WHERE table_schema = current_schema() AND table_name = 'qbookinfo'"))
        && d.scalar(QStringLiteral("SELECT ApplicationId FROM QBookInfo")).toInt() == ApplicationId;
    if (!ours)
        throw DbError(QStringLiteral("%1 不是本软件的账本（可用 qorvan init --server 在空数据库中建立账本）").arg(d.path()));
    if (access == Access::ReadOnly) {
        d.readOnly_ = true;
        d.execPlain(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
    }
    return d;
}

Database Database::createOnServer(const ServerAddress &address)
{
    Database d = connectServer(address);
    if (d.exists(QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema = current_schema()")))
        throw DbError(QStringLiteral("%1 中已有数据表，不能在其中建立新账本。请使用一个空数据库。").arg(d.path()));
    return d;
}

} // namespace qv
