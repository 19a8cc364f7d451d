#pragma once

#include "app/session.h"
#include "db/database.h"

#include <QTemporaryDir>
#include <memory>

namespace qv::test {

// A fresh database in a temporary folder, laid out as the program's own folder
// (Data/db.edb, Image/, Print/), with a session logged in as the administrator on
// business date 2024-03-15 and the store options read from the new database.
struct TestStore {
    TestStore();
    // In the core tests the book check runs when the store goes away: whatever a test saved or
    // deleted must leave stock, balances and documents agreeing.
    ~TestStore();
    TestStore(const TestStore &) = delete;
    TestStore &operator=(const TestStore &) = delete;

    // For a test that breaks the book on purpose (or builds rows without their postings): the
    // check at the end is left out, for the reason given.
    void skipBookCheck(const char *why) { bookCheckSkipped = QString::fromUtf8(why); }

    QTemporaryDir dir;
    AppInfo app;
    std::unique_ptr<Database> db;
    Session session;

    // Re-reads the store options into the session (after changing the store row).
    void reloadOptions();

    QString bookCheckSkipped;
    QString serverSchema; // the store's schema on the test server; empty for a file book
};

// Whether the stores of this run are books on a PostgreSQL server (QORVAN_TEST_SERVER).
bool onTestServer();

// Fails the running test with the faults the book check finds (warnings and notes pass).
void expectSoundBook(Database &db);

} // namespace qv::test
