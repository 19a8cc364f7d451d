#include "app/program.h"
#include "app/tfrmlogin.h"
#include "app/tfrmmain.h"
#include "messagerecorder.h"
#include "testdb.h"

#include <QComboBox>
#include <QDir>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>
#include <gtest/gtest.h>

using namespace qv;

TEST(Program, StartsWithTheLoginWindowAndTheMainWindowHidden)
{
    test::TestStore store;
    const QString home = store.dir.path();
    store.db.reset();
    QTemporaryDir lockDir;
    test::MessageRecorder messages;
    Program p({"qorvan", "--home", home}, "/nowhere", lockDir.path());
    ASSERT_TRUE(p.start()) << messages.last().toStdString();
    EXPECT_TRUE(p.loginWindow()->isVisible());
    EXPECT_FALSE(p.mainWindow()->isVisible());
    EXPECT_EQ(p.loginWindow()->userBox()->count(), 1);
    EXPECT_EQ(p.context().session.options.CostMethod, "采购单价");
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST(Program, ASecondStartIsRefusedWithoutTouchingTheDatabase)
{
    QTemporaryDir lockDir, emptyHome;
    test::MessageRecorder messages;
    test::TestStore store;
    const QString home = store.dir.path();
    store.db.reset();
    Program first({"qorvan", "--home", home}, "/nowhere", lockDir.path());
    ASSERT_TRUE(first.start());
    // The second start points at a folder without a database: had it looked, it would complain.
    Program second({"qorvan", "--home", emptyHome.path()}, "/nowhere", lockDir.path());
    EXPECT_FALSE(second.start());
    EXPECT_EQ(second.exitCode(), 1);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].kind, "warn");
    EXPECT_EQ(messages.shown[0].text, "Qorvan进销存软件 已经打开了！");
    EXPECT_EQ(messages.shown[0].caption, "警告");
    EXPECT_EQ(second.mainWindow(), nullptr);
    EXPECT_FALSE(QFile::exists(emptyHome.path() + "/Data/db.edb"));
}

// Two programs could open one book: the single-instance lock lived only in the temporary
// folder, which differs between users.
TEST(Program, ASecondProgramOnTheSameBookIsRefusedWhateverItsTemporaryFolder)
{
    QTemporaryDir firstTemp, secondTemp;
    test::MessageRecorder messages;
    test::TestStore store;
    const QString home = store.dir.path();
    store.db.reset();
    {
        Program first({"qorvan", "--home", home}, "/nowhere", firstTemp.path());
        ASSERT_TRUE(first.start());
        Program second({"qorvan", "--home", home}, "/nowhere", secondTemp.path());
        EXPECT_FALSE(second.start());
        EXPECT_EQ(second.exitCode(), 1);
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown[0].text, "Qorvan进销存软件 已经打开了！");
        EXPECT_EQ(second.mainWindow(), nullptr);
    }
    // Once the first has ended, the book opens again.
    Program third({"qorvan", "--home", home}, "/nowhere", secondTemp.path());
    EXPECT_TRUE(third.start()) << messages.last().toStdString();
}

TEST(Program, AMissingOrForeignDatabaseIsNamedAndNothingIsCreated)
{
    QTemporaryDir lockDir, home;
    test::MessageRecorder messages;
    {
        Program p({"qorvan", "--home", home.path()}, "/nowhere", lockDir.path());
        EXPECT_FALSE(p.start());
        EXPECT_TRUE(messages.last().contains(home.path() + "/Data/db.edb")) << messages.last().toStdString();
        EXPECT_FALSE(QFile::exists(home.path() + "/Data/db.edb"));
    }
    QDir().mkpath(home.path() + "/Data");
    QFile junk(home.path() + "/Data/db.edb");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    Program p({"qorvan", "--home", home.path()}, "/nowhere", lockDir.path());
    EXPECT_FALSE(p.start());
    EXPECT_TRUE(messages.last().contains("不是本软件的数据库文件")) << messages.last().toStdString();
    QFile check(home.path() + "/Data/db.edb");
    check.open(QIODevice::ReadOnly);
    EXPECT_EQ(check.readAll(), QByteArray(4096, 'x'));
}

// Installed under a bin folder, the program starts its user's own book on first start and says
// where it is; the next start just opens it.
TEST(Program, AnInstalledProgramMakesTheUsersBookOnFirstStartAndSaysWhere)
{
    QTemporaryDir root, lockDir;
    const QString bin = root.path() + "/usr/bin";
    QDir().mkpath(bin);
    const QByteArray oldData = qgetenv("XDG_DATA_HOME"), oldHome = qgetenv("QORVAN_HOME");
    qputenv("XDG_DATA_HOME", (root.path() + "/data").toLocal8Bit());
    qunsetenv("QORVAN_HOME");
    const QString book = root.path() + "/data/Qorvan进销存/Data/db.edb";
    test::MessageRecorder messages;
    {
        Program p({"qorvan"}, bin, lockDir.path());
        ASSERT_TRUE(p.start()) << messages.last().toStdString();
        EXPECT_TRUE(QFile::exists(book));
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown[0].kind, "inform");
        EXPECT_TRUE(messages.shown[0].text.contains(book)) << messages.shown[0].text.toStdString();
        EXPECT_EQ(p.context().app.AppPath, root.path() + "/data/Qorvan进销存/");
        EXPECT_TRUE(p.loginWindow()->isVisible());
    }
    {
        Program p({"qorvan"}, bin, lockDir.path());
        EXPECT_TRUE(p.start());
        EXPECT_EQ(messages.shown.size(), 1);
    }
    // --home still names the book, and an empty folder there is not filled by accident.
    QTemporaryDir empty;
    {
        Program p({"qorvan", "--home", empty.path()}, bin, lockDir.path());
        EXPECT_FALSE(p.start());
        EXPECT_FALSE(QFile::exists(empty.path() + "/Data/db.edb"));
    }
    qputenv("XDG_DATA_HOME", oldData);
    if (!oldHome.isEmpty())
        qputenv("QORVAN_HOME", oldHome);
    if (oldData.isEmpty())
        qunsetenv("XDG_DATA_HOME");
}

namespace {

// A file as a run killed half-way leaves it: written two hours ago.
void leaveOldFile(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("half a copy");
    f.flush();
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-7200), QFileDevice::FileModificationTime));
}

} // namespace

// The hidden copies of backups and restores killed half-way are removed at the next start;
// files of other names stay.
TEST(Program, StartRemovesCopiesLeftByKilledBackupsAndRestores)
{
    test::TestStore store;
    const QString home = store.dir.path();
    const QString data = home + "/Data";
    store.db.reset();
    for (const char *name : {"/.db.edb.restoring.aB3dE9", "/.2024-03-14.edb.Zz0011", "/.notes.txt", "/2024-03-14.edb"})
        leaveOldFile(data + QString::fromLatin1(name));
    QTemporaryDir lockDir;
    test::MessageRecorder messages;
    Program p({"qorvan", "--home", home}, "/nowhere", lockDir.path());
    ASSERT_TRUE(p.start()) << messages.last().toStdString();
    QStringList left = QDir(data).entryList(QDir::Files | QDir::Hidden);
    left.removeIf([](const QString &n) { return n.startsWith("db.edb") || n == "qvmrz.lock"; });
    EXPECT_EQ(left, QStringList({".notes.txt", "2024-03-14.edb"}));
}

// A book damaged inside (its first page sound, a table's page overwritten) opens as before; a
// quick check right after login finds it and says so, naming the book and 数据恢复.
TEST(Program, ABookDamagedInsideIsSaidRightAfterLogin)
{
    test::TestStore store;
    const QString home = store.dir.path();
    const qint64 page = store.db->scalar("PRAGMA page_size").toLongLong();
    const qint64 root = store.db->scalar("SELECT rootpage FROM sqlite_master WHERE name = 'UList'").toLongLong();
    const QString book = store.db->path();
    store.db.reset();
    {
        QFile f(book);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek((root - 1) * page));
        f.write(QByteArray(int(page), char(0x5a)));
    }
    QTemporaryDir lockDir;
    test::MessageRecorder messages;
    Program p({"qorvan", "--home", home}, "/nowhere", lockDir.path());
    ASSERT_TRUE(p.start()) << messages.last().toStdString();
    EXPECT_TRUE(messages.shown.isEmpty());
    p.loginWindow()->userBox()->setCurrentText("系统管理员");
    p.loginWindow()->passwordEdit()->clear();
    QTest::mouseClick(p.loginWindow()->loginButton(), Qt::LeftButton);
    ASSERT_TRUE(p.context().loggedIn) << messages.last().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.shown.isEmpty(); }, 10000));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].kind, "warn");
    EXPECT_TRUE(messages.shown[0].text.startsWith("数据库文件 " + QDir::toNativeSeparators(book) + " 已损坏"))
        << messages.shown[0].text.toStdString();
    EXPECT_TRUE(messages.shown[0].text.contains("数据恢复"));
}

// The same check on a sound book says nothing.
TEST(Program, ASoundBookIsNotReportedAfterLogin)
{
    test::TestStore store;
    const QString home = store.dir.path();
    store.db.reset();
    QTemporaryDir lockDir;
    test::MessageRecorder messages;
    Program p({"qorvan", "--home", home}, "/nowhere", lockDir.path());
    ASSERT_TRUE(p.start());
    p.loginWindow()->userBox()->setCurrentText("系统管理员");
    QTest::mouseClick(p.loginWindow()->loginButton(), Qt::LeftButton);
    ASSERT_TRUE(p.context().loggedIn);
    QThreadPool::globalInstance()->waitForDone();
    QTest::qWait(100); // the check's answer reaches the window through its event queue
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
}

// A book on a database server opens in the same windows, beside other programs on it (the test's
// own connection stays open); the status bar names the server and database, a file book its file.
TEST(Program, TheStatusBarNamesTheBookItsFileOrItsServer)
{
    test::TestStore store;
    QTemporaryDir lockDir;
    test::MessageRecorder messages;
    QStringList args{"qorvan", "--home", store.dir.path()};
    QString expected = QDir::toNativeSeparators(store.app.databasePath());
    if (test::onTestServer()) {
        args << "--server" << store.serverAddress.url;
        expected = store.db->path();
        EXPECT_TRUE(expected.startsWith("服务器 ")) << expected.toStdString();
    } else {
        store.db.reset(); // one program on a file book
    }
    Program p(args, "/nowhere", lockDir.path());
    ASSERT_TRUE(p.start()) << messages.last().toStdString();
    EXPECT_EQ(p.context().db->onServer(), test::onTestServer());
    p.loginWindow()->userBox()->setCurrentText("系统管理员");
    QTest::mouseClick(p.loginWindow()->loginButton(), Qt::LeftButton);
    ASSERT_TRUE(p.context().loggedIn) << messages.last().toStdString();
    EXPECT_EQ(p.mainWindow()->statusPanel(5)->text(), expected);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
}
