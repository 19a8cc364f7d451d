#include "testdb.h"

#include "app/appsetup.h"
#include "app/login.h"
#include "app/store.h"
#include "maintenance/bookcheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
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
        serverSchema = QStringLiteral("qv_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
        serverAdmin().exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(serverSchema));
        serverAdmin().exec(QStringLiteral("CREATE SCHEMA %1").arg(serverSchema));
        const ServerAddress address{addressWithSchema(testServer(), serverSchema)};
        const QString refusal = initServerBook(address);
        if (!refusal.isEmpty())
            throw std::runtime_error(refusal.toStdString());
        app.AppPath = dir.path() + u'/';
        QDir().mkpath(app.AppPath + QStringLiteral("Image"));
        QDir().mkpath(app.AppPath + QStringLiteral("Print"));
        db = std::make_unique<Database>(Database::openServer(address));
        session = userSession(*db, 1, QDate(2024, 3, 15));
        reloadOptions();
        return;
    }
    const QString root = dir.path() + u'/';
    QDir().mkpath(root + QStringLiteral("Data"));
    QDir().mkpath(root + QStringLiteral("Image"));
    QDir().mkpath(root + QStringLiteral("Print"));
    if (!QFile::copy(templateFolder() + QStringLiteral("/Data/db.edb"), root + QStringLiteral("Data/db.edb")))
        throw std::runtime_error("cannot copy template database");
    app.AppPath = root;
    db = std::make_unique<Database>(Database::openExisting(app.databasePath()));
    // The administrator, as his login makes him (the password hash is left to the login tests).
    session = userSession(*db, 1, QDate(2024, 3, 15));
    reloadOptions();
}

void TestStore::reloadOptions() { session.options = FindDept(*db); }

TestStore::~TestStore()
{
#ifdef QORVAN_TESTS_CHECK_BOOK
    if (db && bookCheckSkipped.isEmpty())
        expectSoundBook(*db);
#endif
    if (!serverSchema.isEmpty()) {
        db.reset();
        try {
            serverAdmin().exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(serverSchema));
        } catch (const DbError &) {
            // left for the cluster's removal at the end of the run
        }
    }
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
        for (const BookFinding &f : check.findings)
            if (f.level == FindingLevel::Fault && lines.size() < 20)
                lines << findingLine(f);
        ADD_FAILURE() << "book check: " << summaryLine(check).toStdString() << "\n  "
                      << lines.join(QStringLiteral("\n  ")).toStdString();
    } catch (const DbError &e) {
        ADD_FAILURE() << "book check could not run: " << e.message().toStdString();
    }
}

} // namespace qv::test
