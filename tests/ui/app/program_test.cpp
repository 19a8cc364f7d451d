#include "app/program.h"
#include "app/tfrmlogin.h"
#include "app/tfrmmain.h"
#include "messagerecorder.h"
#include "testdb.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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
