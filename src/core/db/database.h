#pragma once

#include "db/dberror.h"
#include "db/serverbook.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>

namespace qv {

class Statement;

// A long read left open on the connection: a list showing its first rows while the rest are
// still being read. Before the connection writes anything it asks each open reading to read
// its remaining rows, so a list shows the rows as they stood when it was asked for and a
// write never runs under (or rolls back) a statement still reading.
class OpenReading {
public:
    virtual void readToEnd() = 0;

protected:
    ~OpenReading() = default;
};

// The one shared connection to the program's database file. Every statement goes through
// exec() with its values bound, never pasted into the text; an engine error throws DbError.
class Database {
public:
    // Opens an existing database file; throws DbError naming the path when the file is
    // missing, unreadable, locked, not one of ours, or (for writing) read-only. Nothing is
    // created or changed. A read-only opening (the book check) refuses every write.
    enum class Access { ReadWrite, ReadOnly };
    static Database openExisting(const QString &path, Access access = Access::ReadWrite);
    // Creates a new, empty SQLite file (the schema is laid by the caller).
    static Database createNew(const QString &path);

    // The book on a PostgreSQL server (see ServerAddress). Throws DbError naming the server when
    // it cannot be reached, refuses the login, lacks the database, or the database is not one of
    // our books. An empty database is opened only by createOnServer, to lay the schema into it.
    static Database openServer(const ServerAddress &address, Access access = Access::ReadWrite);
    static Database createOnServer(const ServerAddress &address);
    // A plain connection to a server, whatever its database holds: for the tests' own set-up.
    static Database connectServerForTests(const ServerAddress &address) { return connectServer(address); }

    // Where the book is kept: a file on this PC, or a database server several PCs share.
    enum class Engine { File, Server };
    Engine engine() const { return engine_; }
    bool onServer() const { return engine_ == Engine::Server; }

    Database(Database &&other) noexcept;
    Database &operator=(Database &&other) noexcept;
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;
    ~Database();

    // The file's path; for a server book, how it is named to the user (server and database).
    const QString &path() const { return path_; }

    // Runs one statement with positional (?) bound values; the result is positioned before
    // its first row.
    QSqlQuery exec(const QString &sql, const QVariantList &values = {});
    QSqlQuery exec(const QString &sql, std::initializer_list<QVariant> values)
    {
        return exec(sql, QVariantList(values));
    }
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &values = {});
    bool exists(const QString &sql, const QVariantList &values = {});
    // The first column of every row, as text (null reads as empty text).
    QStringList texts(const QString &sql, const QVariantList &values = {});

    // Runs a statement prepared once and kept for the life of the connection; for the
    // hot paths of postings and lookups.
    QSqlQuery &cached(const QString &sql);
    void run(QSqlQuery &q, const QVariantList &values);
    // The same, with values bound as they are (db/statement.h): for the statements a save runs
    // for every line.
    Statement &prepared(const QString &sql);

    // The engine's own connection handle (sqlite3*) of a file book, for the readers in this
    // folder that read long lists faster than the driver's row-by-row values.
    void *engineHandle() const;
    // The server connection (PGconn*) of a server book, for the readers and copies in this
    // folder that talk to the server through libpq on the driver's own connection.
    void *serverHandle() const;

    // Registers a reading left open until it has read its last row.
    void addOpenReading(OpenReading *reading);
    void removeOpenReading(OpenReading *reading);

    // A statement sent as it stands, not prepared: the session and transaction commands a server
    // will not prepare (SET, BEGIN). Never for values.
    void execPlain(const QString &sql);

    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return depth_; }

private:
    explicit Database(const QString &connectionName, const QString &path, Engine engine = Engine::File);
    static Database connectServer(const ServerAddress &address);
    // The settings every server session starts with (run again after a reconnect).
    void startServerSession();
    // Whether the server connection is gone (the server restarted, the network dropped).
    bool serverConnectionLost() const { return engine_ == Engine::Server && serverConnectionLost(connection_); }
    static bool serverConnectionLost(const QString &connection);
    // A new server connection in place of a lost one: open readings are given up, kept
    // statements forgotten (they lived in the old session). Throws when the server is still away.
    void reconnect();
    // The refusal for a statement the server never got to finish.
    DbError connectionLostError() const { return connectionLostError(path_); }
    static DbError connectionLostError(const QString &path);
    void close();
    // exec() once, without asking again on a new connection.
    QSqlQuery execOnce(const QString &sql, const QVariantList &values);
    // The error a failed statement throws: the engine's words, or, for a lock held elsewhere,
    // a sentence naming the book and saying that nothing was saved.
    DbError statementError(const QSqlError &e) const { return statementError(e, engine_, connection_, path_); }
    static DbError statementError(const QSqlError &e, Engine engine, const QString &connection, const QString &path);
    // Before a write: every open reading reads its remaining rows.
    void finishOpenReadings();
    // Before the end of a transaction: no kept statement is left reading.
    void finishStatements();

    QString connection_;
    QString path_;
    Engine engine_ = Engine::File;
    bool readOnly_ = false;
    int depth_ = 0;
    bool failed_ = false;
    struct Cache;
    Cache *cache_ = nullptr;
    friend class Transaction;
    friend class Statement;
};

// Scoped transaction: everything written between construction and commit() stays, or none
// of it when the scope is left without commit (an exception). Guards nest: only the
// outermost one talks to the engine, and an inner failure rolls back the whole.
class Transaction {
public:
    explicit Transaction(Database &db);
    ~Transaction();
    void commit();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    Database &db_;
    bool done_ = false;
};

// The application identity stamped into every database this program creates.
inline constexpr int ApplicationId = 0x51564E31; // "QVN1"
inline constexpr int SchemaVersion = 1;

} // namespace qv
