#include "db/database.h"

#include "common/money.h"

#include "db/connectioncache.h"
#include "db/servercursor.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace qv {

namespace {

QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("qorvan-%1").arg(++counter);
}

// A null QString would be bound as SQL NULL; the program stores empty text instead.
QVariant bindable(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString && v.toString().isNull())
        return QVariant(QStringLiteral(""));
    return v;
}

QString engineMessage(const QSqlError &e)
{
    QString m = e.databaseText();
    if (m.isEmpty())
        m = e.text();
    return m;
}

// Whether the engine gave up waiting for a lock another program (or connection) holds:
// SQLITE_BUSY or SQLITE_LOCKED, with any of their extended codes.
bool isLockError(const QSqlError &e)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok) & 0xff;
    return ok && (code == 5 || code == 6);
}

} // namespace

DbError Database::statementError(const QSqlError &e, Engine engine, const QString &connection, const QString &path)
{
    // A server's 64-bit column refuses a sum beyond its range where the file's posting
    // statements write nothing: the same refusal either way.
    if (engine == Engine::Server && e.nativeErrorCode() == QLatin1String("22003"))
        throw MoneyOverflow();
    if (engine == Engine::Server && serverConnectionLost(connection))
        return connectionLostError(path);
    // "database is locked" tells a shopkeeper nothing: which book, and that the action is lost.
    if (isLockError(e))
        return DbError(QStringLiteral("数据库文件 %1 正被其他程序占用（写入锁定），本次操作没有保存。请稍后重试，或关闭正在使用它的程序。")
                           .arg(QDir::toNativeSeparators(path)));
    return DbError(engineMessage(e));
}

Database::Database(const QString &connectionName, const QString &path, Engine engine)
    : connection_(connectionName), path_(path), engine_(engine), cache_(new Cache)
{
}

Database::Database(Database &&other) noexcept
    : connection_(std::move(other.connection_)), path_(std::move(other.path_)), engine_(other.engine_),
      readOnly_(other.readOnly_), depth_(other.depth_), failed_(other.failed_), cache_(other.cache_)
{
    other.connection_.clear();
    other.cache_ = nullptr;
}

Database &Database::operator=(Database &&other) noexcept
{
    if (this != &other) {
        close();
        connection_ = std::move(other.connection_);
        path_ = std::move(other.path_);
        engine_ = other.engine_;
        readOnly_ = other.readOnly_;
        depth_ = other.depth_;
        failed_ = other.failed_;
        cache_ = other.cache_;
        other.connection_.clear();
        other.cache_ = nullptr;
    }
    return *this;
}

Database::~Database() { close(); }

void Database::close()
{
    delete cache_;
    cache_ = nullptr;
    if (connection_.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
    connection_.clear();
}

static void openConnection(const QString &name, const QString &path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    if (!db.open())
        throw DbError(QStringLiteral("无法打开数据库文件 %1：%2").arg(path, engineMessage(db.lastError())));
}

namespace {

bool canWriteBeside(const QFileInfo &fi)
{
    // SQLite writes its log and lock files beside the database: the folder must take them.
    return fi.isWritable() && QFileInfo(fi.absolutePath()).isWritable();
}

} // namespace

Database Database::openExisting(const QString &path, Access access)
{
    const QString shown = QDir::toNativeSeparators(path);
    QFileInfo fi(path);
    if (!fi.exists() || !fi.isFile())
        throw DbError(QStringLiteral("找不到数据库文件 %1").arg(shown));
    if (!fi.isReadable())
        throw DbError(QStringLiteral("无法读取数据库文件 %1，请检查文件的访问权限。").arg(shown));
    // Said now, not after the first save fails with the engine's own words.
    if (access == Access::ReadWrite && !canWriteBeside(fi))
        throw DbError(QStringLiteral("数据库文件 %1 或其所在的文件夹是只读的，无法保存数据。请检查文件和文件夹的写入权限。")
                          .arg(shown));
    Database d(nextConnectionName(), path);
    openConnection(d.connection_, path);
    // A short wait at opening: a book held by another program is named as such, not as foreign.
    d.exec(QStringLiteral("PRAGMA busy_timeout = 1000"));
    QSqlQuery probe(QSqlDatabase::database(d.connection_, false));
    if (!probe.exec(QStringLiteral("PRAGMA application_id")) || !probe.next()) {
        const QSqlError e = probe.lastError();
        if (isLockError(e))
            throw DbError(QStringLiteral("数据库文件 %1 正被其他程序锁定，无法打开。请关闭正在使用它的程序后重试。").arg(shown));
        if (e.nativeErrorCode() == QLatin1String("26")) // SQLITE_NOTADB
            throw DbError(QStringLiteral("%1 不是本软件的数据库文件").arg(shown));
        throw DbError(QStringLiteral("无法打开数据库文件 %1：%2").arg(shown, engineMessage(e)));
    }
    if (probe.value(0).toInt() != ApplicationId)
        throw DbError(QStringLiteral("%1 不是本软件的数据库文件").arg(shown));
    probe.finish();
    try {
        d.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
        // Write-ahead log: a commit costs one flush to disk instead of several, and stays durable
        // (synchronous FULL). A byte copy of the file must checkpoint first.
        // A read-only opening changes nothing in the file, not even its journal.
        if (access == Access::ReadWrite)
            d.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        d.exec(QStringLiteral("PRAGMA synchronous = FULL"));
        d.exec(QStringLiteral("PRAGMA cache_size = -65536"));
        d.exec(QStringLiteral("PRAGMA busy_timeout = 5000"));
        if (access == Access::ReadOnly)
            d.exec(QStringLiteral("PRAGMA query_only = ON"));
    } catch (const DbError &e) {
        throw DbError(QStringLiteral("无法打开数据库文件 %1：%2").arg(shown, e.message()));
    }
    return d;
}

Database Database::createNew(const QString &path)
{
    Database d(nextConnectionName(), path);
    openConnection(d.connection_, path);
    return d;
}

namespace {

// Whether a statement only reads: a list reading may stay open under it.
bool onlyReads(const QString &sql)
{
    const QStringView s = QStringView(sql).trimmed();
    return s.startsWith(u"SELECT", Qt::CaseInsensitive) || s.startsWith(u"WITH", Qt::CaseInsensitive);
}

} // namespace

void Database::addOpenReading(OpenReading *reading) { cache_->readings.push_back(reading); }

void Database::removeOpenReading(OpenReading *reading)
{
    auto &r = cache_->readings;
    r.erase(std::remove(r.begin(), r.end(), reading), r.end());
}

void Database::finishOpenReadings() { cache_->finishReadings(); }

QSqlQuery Database::exec(const QString &sql, const QVariantList &values)
{
    if (engine_ == Engine::Server && depth_ == 0 && onlyReads(sql)) {
        // A read outside a transaction is asked again on a new connection when the old one is gone.
        try {
            return execOnce(sql, values);
        } catch (const DbError &) {
            if (!serverConnectionLost())
                throw;
        }
        reconnect();
    }
    return execOnce(sql, values);
}

QSqlQuery Database::execOnce(const QString &sql, const QVariantList &values)
{
    if (!cache_->readings.empty() && !onlyReads(sql))
        finishOpenReadings();
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    // A server's driver reads a forward-only result a row at a time and loses it when the next
    // statement runs; its results are read whole instead (long lists use RowCursor).
    q.setForwardOnly(engine_ != Engine::Server);
    // A server prepares only statements over rows, not its schema commands: a statement without
    // values is sent as it stands (one round trip fewer, too).
    if (engine_ == Engine::Server && values.isEmpty()) {
        if (!q.exec(serversql::serverWords(sql)))
            throw statementError(q.lastError());
        return q;
    }
    if (!q.prepare(engine_ == Engine::Server ? serversql::serverWords(sql) : sql))
        throw DbError(engineMessage(q.lastError()));
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, bindable(values[i]));
    if (!q.exec())
        throw statementError(q.lastError());
    return q;
}

void Database::execPlain(const QString &sql)
{
    if (!cache_->readings.empty())
        finishOpenReadings();
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    if (!q.exec(sql))
        throw engine_ == Engine::Server ? statementError(q.lastError()) : DbError(engineMessage(q.lastError()));
}

QVariant Database::scalar(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = exec(sql, values);
    if (q.next())
        return q.value(0);
    return QVariant();
}

bool Database::exists(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = exec(sql, values);
    return q.next();
}

QStringList Database::texts(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = exec(sql, values);
    QStringList out;
    while (q.next())
        out << (q.value(0).isNull() ? QString() : q.value(0).toString());
    return out;
}

QSqlQuery &Database::cached(const QString &sql)
{
    auto it = cache_->queries.find(sql);
    if (it == cache_->queries.end()) {
        auto q = std::make_shared<QSqlQuery>(QSqlDatabase::database(connection_, false));
        q->setForwardOnly(engine_ != Engine::Server);
        if (!q->prepare(engine_ == Engine::Server ? serversql::serverWords(sql) : sql))
            throw DbError(engineMessage(q->lastError()));
        it = cache_->queries.insert(sql, q);
    }
    return **it;
}

Statement &Database::prepared(const QString &sql)
{
    auto it = cache_->statements.find(sql);
    if (it == cache_->statements.end())
        it = cache_->statements.emplace(sql, Statement::prepare(*this, sql)).first;
    return *it->second;
}

void Database::run(QSqlQuery &q, const QVariantList &values)
{
    if (!cache_->readings.empty() && !onlyReads(q.lastQuery()))
        finishOpenReadings();
    q.finish();
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, bindable(values[i]));
    if (!q.exec())
        throw statementError(q.lastError());
}

void *Database::engineHandle() const
{
    const QVariant h = QSqlDatabase::database(connection_, false).driver()->handle();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
        return *static_cast<void *const *>(h.constData());
    throw DbError(QStringLiteral("无法读取数据库 %1 的连接").arg(path_));
}

void *Database::serverHandle() const
{
    const QVariant h = QSqlDatabase::database(connection_, false).driver()->handle();
    // The driver names the pointer by libpq's struct (pg_conn*) or its typedef (PGconn*).
    if (h.isValid() && (qstrcmp(h.typeName(), "PGconn*") == 0 || qstrcmp(h.typeName(), "pg_conn*") == 0))
        return *static_cast<void *const *>(h.constData());
    throw DbError(QStringLiteral("无法读取%1的连接").arg(path_));
}

void Database::finishStatements()
{
    // A server's cursor ends with the transaction it reads in: it reads its rows first.
    if (engine_ == Engine::Server && !cache_->readings.empty())
        finishOpenReadings();
    for (auto &q : cache_->queries)
        q->finish();
    for (auto &[sql, statement] : cache_->statements)
        statement->done();
}

void Database::begin()
{
    if (depth_ == 0) {
        failed_ = false;
        if (engine_ == Engine::Server) {
            // Writers take turns on the book as they do on a file (BEGIN IMMEDIATE): numbering,
            // stock sufficiency and every check made inside the transaction see no other
            // writer's rows appear meanwhile. Readers never wait.
            // The first action after the server came back opens a new connection; nothing of
            // this action has been sent yet.
            if (serverConnectionLost())
                reconnect();
            try {
                execPlain(QStringLiteral("BEGIN"));
            } catch (const DbError &) {
                if (!serverConnectionLost())
                    throw;
                reconnect();
                execPlain(QStringLiteral("BEGIN"));
            }
            try {
                execPlain(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(ApplicationId));
            } catch (...) {
                execPlain(QStringLiteral("ROLLBACK"));
                throw;
            }
        } else {
            exec(QStringLiteral("BEGIN IMMEDIATE"));
        }
    }
    ++depth_;
}

void Database::commit()
{
    if (depth_ <= 0)
        return;
    if (depth_ > 1) {
        --depth_;
        return;
    }
    if (failed_) {
        rollback();
        throw DbError(QStringLiteral("事务已回滚"));
    }
    finishStatements();
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    if (!q.exec(QStringLiteral("COMMIT"))) {
        // A failed COMMIT may leave the engine's transaction open (a deferred constraint, a lock
        // held by another program) or rolled back by the engine itself (disk full). Either way
        // nothing of this action stays, and the next one starts clean.
        const QString why = engineMessage(q.lastError());
        rollback();
        throw DbError(QStringLiteral("数据未能写入数据库，本次操作没有保存：%1").arg(why));
    }
    depth_ = 0;
}

void Database::rollback()
{
    if (depth_ <= 0)
        return;
    if (depth_ > 1) {
        // An inner scope failed: the whole outer action must not stay half-written.
        failed_ = true;
        --depth_;
        return;
    }
    depth_ = 0;
    failed_ = false;
    finishStatements();
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.exec(QStringLiteral("ROLLBACK")); // fails harmlessly when the engine has rolled back already
}

Transaction::Transaction(Database &db) : db_(db) { db_.begin(); }

Transaction::~Transaction()
{
    if (!done_)
        db_.rollback();
}

void Transaction::commit()
{
    // Marked done only once the engine has committed: a failed COMMIT has rolled back already.
    db_.commit();
    done_ = true;
}

} // namespace qv
