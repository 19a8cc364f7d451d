#include "db/statement.h"
#include "db/servercursor.h"
#include "db/serverstatement.h"

#include "db/connectioncache.h"
#include "common/money.h"

#include <QSqlDriver>
#include <QSqlError>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace qv {

struct Statement::Engine {
    std::vector<OpenReading *> *readings = nullptr;
    bool readOnly = false;
    // Through the engine's interface...
    sqlite3 *handle = nullptr;
    sqlite3_stmt *stmt = nullptr;
    std::vector<std::string> texts; // the text bound to each mark, alive while the statement runs
    bool active = false;            // stepped and not yet reset
    bool pending = false;           // the first row is read and not yet handed out
    int changes = 0;
    // ...or through the driver.
    std::optional<QSqlQuery> query;
    // ...or on a server, through libpq.
    std::unique_ptr<ServerStatement> server;
    QString connection, path; // of the book it runs on
    Database::Engine engine = Database::Engine::File;

    ~Engine() { sqlite3_finalize(stmt); }

    [[noreturn]] void fail()
    {
        const QString message = QString::fromUtf8(sqlite3_errmsg(handle));
        sqlite3_reset(stmt);
        active = pending = false;
        throw DbError(message);
    }
    [[noreturn]] void failQuery()
    {
        // Said as the connection's other statements say it: a sum beyond the range, a lost server.
        throw Database::statementError(query->lastError(), engine, connection, path);
    }

    // One step: true with a row; at the end the statement is reset and its read released.
    bool step()
    {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            fail();
        changes = sqlite3_changes(handle);
        sqlite3_reset(stmt);
        active = false;
        return false;
    }
};

namespace {

// Qt's driver and this program must run on the one engine library for its handle to be used
// here; were the driver built with an engine of its own, statements run through the driver.
bool engineShared(QSqlDatabase &c)
{
    const QVariant h = c.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return false;
    QSqlQuery q(c);
    return q.exec(QStringLiteral("SELECT sqlite_version()")) && q.next() &&
           q.value(0).toString() == QString::fromLatin1(sqlite3_libversion());
}

// UTF-16 to UTF-8 into a buffer kept from one run to the next: no allocation once it is large
// enough. A lone surrogate becomes U+FFFD, as Qt's own conversion makes it.
void toUtf8(const QString &text, std::string &out)
{
    out.clear();
    const char16_t *p = reinterpret_cast<const char16_t *>(text.utf16());
    const char16_t *end = p + text.size();
    out.reserve(size_t(text.size()) * 3);
    while (p < end) {
        char32_t c = *p++;
        if (c < 0x80) {
            out.push_back(char(c));
            continue;
        }
        if (c >= 0xD800 && c < 0xDC00 && p < end && *p >= 0xDC00 && *p < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (*p++ - 0xDC00);
        else if (c >= 0xD800 && c < 0xE000)
            c = 0xFFFD;
        if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
        } else if (c < 0x10000) {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        }
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

} // namespace

Statement::Statement(std::unique_ptr<Engine> engine) : e_(std::move(engine)) {}

Statement::~Statement() = default;

std::unique_ptr<Statement> Statement::prepare(Database &db, const QString &sql)
{
    auto e = std::make_unique<Engine>();
    e->readings = &db.cache_->readings;
    e->connection = db.connection_;
    e->engine = db.engine_;
    e->path = db.path_;
    QSqlDatabase c = QSqlDatabase::database(db.connection_, false);
    if (db.cache_->direct < 0)
        db.cache_->direct = engineShared(c) ? 1 : 0;
    if (db.onServer()) {
        const QStringView s = QStringView(sql).trimmed();
        e->readOnly = s.startsWith(u"SELECT", Qt::CaseInsensitive) || s.startsWith(u"WITH", Qt::CaseInsensitive);
        auto *conn = static_cast<pg_conn *>(db.serverHandle());
        if (!db.cache_->serverWrites)
            db.cache_->serverWrites = std::make_unique<ServerWrites>(conn, db.path_);
        e->server = std::make_unique<ServerStatement>(conn, *db.cache_->serverWrites, sql, e->readOnly, db.path_);
    } else if (db.cache_->direct) {
        e->handle = *static_cast<sqlite3 *const *>(c.driver()->handle().constData());
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v3(e->handle, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &e->stmt,
                               nullptr) != SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(e->handle)));
        e->readOnly = sqlite3_stmt_readonly(e->stmt) != 0;
        e->texts.resize(size_t(sqlite3_bind_parameter_count(e->stmt)));
    } else {
        e->query.emplace(c);
        e->query->setForwardOnly(!db.onServer());
        if (!e->query->prepare(db.onServer() ? serversql::serverWords(sql) : sql))
            throw DbError(e->query->lastError().databaseText());
        const QStringView s = QStringView(sql).trimmed();
        e->readOnly = s.startsWith(u"SELECT", Qt::CaseInsensitive) || s.startsWith(u"WITH", Qt::CaseInsensitive);
    }
    return std::unique_ptr<Statement>(new Statement(std::move(e)));
}

void Statement::start()
{
    Engine &e = *e_;
    // A list still reading reads its rows to the end before the connection writes.
    if (!e.readOnly)
        Database::Cache::readToEnd(*e.readings);
    if (e.server)
        e.server->clear();
    done();
}

void Statement::bind(int mark, qint64 value)
{
    Engine &e = *e_;
    if (e.server) {
        e.server->add(std::to_string(value));
        return;
    }
    if (e.query) {
        e.query->bindValue(mark - 1, value);
        return;
    }
    if (sqlite3_bind_int64(e.stmt, mark, value) != SQLITE_OK)
        e.fail();
}

void Statement::bind(int mark, const QString &value)
{
    Engine &e = *e_;
    if (e.server) {
        std::string text;
        toUtf8(value, text);
        e.server->add(std::move(text));
        return;
    }
    if (e.query) {
        // A null text is stored as empty text, as every statement of the program binds it.
        e.query->bindValue(mark - 1, value.isNull() ? QStringLiteral("") : value);
        return;
    }
    if (mark > int(e.texts.size()))
        e.fail();
    std::string &text = e.texts[size_t(mark - 1)];
    toUtf8(value, text);
    if (sqlite3_bind_text(e.stmt, mark, text.data(), int(text.size()), SQLITE_STATIC) != SQLITE_OK)
        e.fail();
}

void Statement::execute()
{
    Engine &e = *e_;
    if (e.server) {
        e.server->execute();
        return;
    }
    if (e.query) {
        if (!e.query->exec())
            e.failQuery();
        return;
    }
    e.active = true;
    e.pending = e.step();
}

bool Statement::next()
{
    Engine &e = *e_;
    if (e.server)
        return e.server->next();
    if (e.query)
        return e.query->next();
    if (e.pending) {
        e.pending = false;
        return true;
    }
    return e.active && e.step();
}

qint64 Statement::integer(int column) const
{
    if (e_->server)
        return e_->server->integer(column);
    if (e_->query)
        return e_->query->value(column).toLongLong();
    return sqlite3_column_int64(e_->stmt, column);
}

QString Statement::text(int column) const
{
    if (e_->server)
        return e_->server->text(column);
    if (e_->query) {
        const QVariant v = e_->query->value(column);
        return v.isNull() ? QString() : v.toString();
    }
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(e_->stmt, column));
    return bytes ? QString::fromUtf8(bytes, sqlite3_column_bytes(e_->stmt, column)) : QString();
}

bool Statement::isNull(int column) const
{
    if (e_->server)
        return e_->server->isNull(column);
    if (e_->query)
        return e_->query->value(column).isNull();
    return sqlite3_column_type(e_->stmt, column) == SQLITE_NULL;
}

bool Statement::isInteger(int column) const
{
    if (e_->server)
        return e_->server->isInteger(column);
    if (e_->query) {
        const int type = e_->query->value(column).typeId();
        return type == QMetaType::LongLong || type == QMetaType::Int;
    }
    return sqlite3_column_type(e_->stmt, column) == SQLITE_INTEGER;
}

void Statement::done()
{
    Engine &e = *e_;
    if (e.server) {
        e.server->done();
        return;
    }
    if (e.query) {
        e.query->finish();
        return;
    }
    if (e.active)
        sqlite3_reset(e.stmt);
    e.active = e.pending = false;
}

int Statement::changes() const
{
    if (e_->server)
        return e_->server->changes();
    if (e_->query)
        return e_->query->numRowsAffected();
    return e_->changes;
}

} // namespace qv
