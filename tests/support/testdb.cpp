/*
 * Builds and removes the per-test databases that testdb.h declares, and supplies helpers that work
 * on either kind of book. A book is either a copy of a file book made once per process or, when
 * the test server variable is set, a fresh schema on that server. A TestStore constructor picks
 * the kind, opens it, logs the administrator in and reads the options. Its destructor runs the
 * book check when QORVAN_TESTS_CHECK_BOOK is defined and then drops any server schema. The helpers
 * read schema objects, drop triggers, plant refusing triggers and run the book check. failWrites
 * and stopFailing work as a pair: the second removes, by the same name, what the first created.
 */
#include "testdb.h"

#include "app/appsetup.h"
#include "app/login.h"
#include "app/store.h"
#include "maintenance/bookcheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <atomic>
#include <stdexcept>

namespace qv::test {

namespace {

// Creating the schema once per test process and copying the file keeps each test cheap.
QString templateFolder()
{
    static QTemporaryDir dir;
    static bool made = false;
    // If initDataFolder fails, the throw comes before made is set, so the next call tries again in
    // the same folder.
    if (!made) {
        const QString err = initDataFolder(dir.path());
        if (!err.isEmpty())
            throw std::runtime_error(err.toStdString());
        made = true;
    }
    return dir.path();
}

// With QORVAN_TEST_SERVER set (the address of a throwaway PostgreSQL cluster), each store is a
// book of its own on that server: a schema made for the store and dropped after it.
QString testServer() { return qEnvironmentVariable("QORVAN_TEST_SERVER").trimmed(); }

Database &serverAdmin()
{
    // Made on first use and shared by every store of the run; it connects with the server address
    // as given, without the search_path option each store adds, so it can create and drop the
    // stores' schemas.
    static Database admin = Database::connectServerForTests({testServer()});
    return admin;
}

QString addressWithSchema(const QString &server, const QString &schema)
{
    const QString option = QStringLiteral("options=-csearch_path%3D") + schema;
    return server + (server.contains(u'?') ? u'&' : u'?') + option;
}

} // namespace

bool onTestServer() { return !testServer().isEmpty(); }

TestStore::TestStore()
{
    if (onTestServer()) {
        static std::atomic<int> counter{0};
        // The process id keeps separate test processes apart on the shared server, and the counter
        // keeps the stores of one process apart: the third store of process 4711 is qv_4711_3.
        serverSchema = QStringLiteral("qv_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
        // Dropping first clears a schema of the same name that an earlier run left behind.
        serverAdmin().exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(serverSchema));
        serverAdmin().exec(QStringLiteral("CREATE SCHEMA %1").arg(serverSchema));
        serverAddress = ServerAddress{addressWithSchema(testServer(), serverSchema)};
        const ServerAddress &address = serverAddress;
        const QString refusal = initServerBook(address);
        if (!refusal.isEmpty())
            throw std::runtime_error(refusal.toStdString());
        // A server book still needs the Image and Print folders on disk; no Data folder is made
        // because the book lives on the server.
        app.AppPath = dir.path() + u'/';
        QDir().mkpath(app.AppPath + QStringLiteral("Image"));
        QDir().mkpath(app.AppPath + QStringLiteral("Print"));
        db = std::make_unique<Database>(Database::openServer(address));
        // User 1 on a fixed business date, the same as in the file-book branch below, so tests see
        // the same session on either kind of book.
        session = userSession(*db, 1, QDate(2024, 3, 15));
        reloadOptions();
        return;
    }
    const QString root = dir.path() + u'/';
    QDir().mkpath(root + QStringLiteral("Data"));
    QDir().mkpath(root + QStringLiteral("Image"));
    QDir().mkpath(root + QStringLiteral("Print"));
    // Copying the template is cheaper than running initDataFolder for each store; QFile::copy
    // refuses an existing target, but dir is new for every store.
    if (!QFile::copy(templateFolder() + QStringLiteral("/Data/db.edb"), root + QStringLiteral("Data/db.edb")))
        throw std::runtime_error("cannot copy template database");
    app.AppPath = root;
    db = std::make_unique<Database>(Database::openExisting(app.databasePath()));
    // The administrator, as his login makes him (the password hash is left to the login tests).
    session = userSession(*db, 1, QDate(2024, 3, 15));
    reloadOptions();
}

// The session holds its own options, so a test that changes the store row must call this to see
// the change.
void TestStore::reloadOptions() { session.options = FindDept(*db); }

Database TestStore::openAgain() const
{
    // A non-empty schema name marks a server store; either branch opens a second connection to the
    // same book.
    if (!serverSchema.isEmpty())
        return Database::openServer(serverAddress);
    return Database::openExisting(app.databasePath());
}

TestStore::~TestStore()
{
#ifdef QORVAN_TESTS_CHECK_BOOK
    // A reason given to skipBookCheck leaves the check out, as does a db a test has reset without
    // reopening.
    if (db && bookCheckSkipped.isEmpty())
        expectSoundBook(*db);
#endif
    if (!serverSchema.isEmpty()) {
        // The store's own connection is closed before its schema is dropped.
        db.reset();
        try {
            serverAdmin().exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(serverSchema));
        } catch (const DbError &) {
            // left for the cluster's removal at the end of the run
        }
    }
}

QStringList schemaObjects(Database &db)
{
    // A file book lists its sqlite_master rows as "type name sql", sorted by name. A server book
    // builds the same shape from the tables, indexes and non-internal triggers of the current
    // schema, also sorted by name, so two readings can be compared as lists.
    if (!db.onServer())
        return db.texts(QStringLiteral("SELECT type || ' ' || name || ' ' || IFNULL(sql, '') FROM sqlite_master "
                                       "ORDER BY name"));
    return db.texts(QStringLiteral(
        "SELECT d FROM (SELECT table_name AS n, 'table ' || table_name AS d FROM information_schema.tables "
        "WHERE table_schema = current_schema() "
        "UNION ALL SELECT indexname, 'index ' || indexname || ' ' || indexdef FROM pg_indexes "
        "WHERE schemaname = current_schema() "
        "UNION ALL SELECT t.tgname, 'trigger ' || t.tgname || ' ' || pg_get_triggerdef(t.oid) FROM pg_trigger t "
        "JOIN pg_class c ON c.oid = t.tgrelid JOIN pg_namespace ns ON ns.oid = c.relnamespace "
        "WHERE ns.nspname = current_schema() AND NOT t.tgisinternal) o ORDER BY n"));
}

void dropTriggers(Database &db)
{
    if (!db.onServer()) {
        for (const QString &t : db.texts(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger'")))
            db.exec(QStringLiteral("DROP TRIGGER ") + t);
        return;
    }
    // The server's DROP TRIGGER needs the table, hence the join to pg_class; every name is read
    // before the first drop runs.
    QSqlQuery q = db.exec(QStringLiteral(
        "SELECT t.tgname, c.relname FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid JOIN pg_namespace ns "
        "ON ns.oid = c.relnamespace WHERE ns.nspname = current_schema() AND NOT t.tgisinternal"));
    QStringList drops;
    while (q.next())
        drops << QStringLiteral("DROP TRIGGER %1 ON %2").arg(q.value(0).toString(), q.value(1).toString());
    for (const QString &d : drops)
        db.exec(d);
}

// Plants a trigger that aborts the writes named by `on`, for example "DELETE ON t", whenever
// `when` holds; an empty `when` means every time. name, on, when and message are pasted into the
// SQL as they are, so message must hold no single quote.
void failWrites(Database &db, const QString &name, const QString &on, const QString &when, const QString &message)
{
    if (!db.onServer()) {
        // Example: name f, on "DELETE ON t" and when "OLD.x = 1" give "CREATE TRIGGER f BEFORE
        // DELETE ON t WHEN OLD.x = 1 BEGIN ..."; an empty `when` leaves out the WHEN clause and
        // its space.
        db.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 %3BEGIN SELECT RAISE(ABORT, '%4'); END")
                    .arg(name, on, when.isEmpty() ? QString() : QStringLiteral("WHEN ") + when + u' ', message));
        return;
    }
    // The server's trigger condition may not read tables: the function asks it instead.
    const QString row = on.startsWith(QStringLiteral("DELETE")) ? QStringLiteral("OLD") : QStringLiteral("NEW");
    // Returning OLD for deletes and NEW otherwise lets the row through when the condition is
    // false. The function is named after the trigger, so stopFailing can find it.
    db.exec(QStringLiteral("CREATE OR REPLACE FUNCTION %1_refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                           "IF %2 THEN RAISE EXCEPTION '%3'; END IF; RETURN %4; END $$")
                .arg(name, when.isEmpty() ? QStringLiteral("TRUE") : when, message, row));
    db.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 FOR EACH ROW EXECUTE FUNCTION %1_refuse()").arg(name, on));
}

void stopFailing(Database &db, const QString &name)
{
    if (!db.onServer()) {
        db.exec(QStringLiteral("DROP TRIGGER ") + name);
        return;
    }
    // The table is looked up by trigger name; lower() because the server stores an unquoted name
    // in lower case.
    const QString table = db.scalar(QStringLiteral("SELECT c.relname FROM pg_trigger t JOIN pg_class c ON c.oid = "
                                                   "t.tgrelid JOIN pg_namespace ns ON ns.oid = c.relnamespace WHERE "
                                                   "ns.nspname = current_schema() AND t.tgname = lower(?)"),
                                    {name})
                              .toString();
    db.exec(QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, table));
    // The function is dropped after the trigger that uses it.
    db.exec(QStringLiteral("DROP FUNCTION %1_refuse()").arg(name));
}

void expectSoundBook(Database &db)
{
    try {
        const BookCheck check = checkBook(db);
        // The check leaves out the rules its single reading of the rows shows to hold: whatever
        // the book, it must say just what the rules' own statements say. (A server book is
        // checked by the statements alone.)
        if (!db.onServer()) {
            const auto allLines = [](const BookCheck &c) {
                QStringList out;
                for (const BookFinding &f : c.findings)
                    out << findingLine(f);
                return out.join(u'\n').toStdString();
            };
            EXPECT_EQ(allLines(check), allLines(checkBookByStatements(db)))
                << "the book check and its rules' statements disagree";
        }
        if (check.sound())
            return;
        QStringList lines;
        // Only faults fail the test, and at most the first 20 are listed; warnings and notes are
        // not shown.
        for (const BookFinding &f : check.findings)
            if (f.level == FindingLevel::Fault && lines.size() < 20)
                lines << findingLine(f);
        ADD_FAILURE() << "book check: " << summaryLine(check).toStdString() << "\n  "
                      << lines.join(QStringLiteral("\n  ")).toStdString();
    } catch (const DbError &e) {
        // A check that cannot run fails the test instead of throwing, which matters because the
        // TestStore destructor calls this.
        ADD_FAILURE() << "book check could not run: " << e.message().toStdString();
    }
}

} // namespace qv::test
