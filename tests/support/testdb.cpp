#include "testdb.h"

#include "app/appsetup.h"
#include "app/login.h"
#include "app/store.h"
#include "maintenance/bookcheck.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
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

} // namespace

TestStore::TestStore()
{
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
}

void expectSoundBook(Database &db)
{
    try {
        const BookCheck check = checkBook(db);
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
