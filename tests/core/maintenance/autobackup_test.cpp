/*
 * Tests automatic backup: its settings load with defaults, are checked on save and round-trip, and
 * runAutoBackup writes one timestamped backup per call, trimming the folder to the newest keep
 * while leaving files of other names alone.
 */
#include "maintenance/autobackup.h"
#include "maintenance/bookfile.h"
#include "testdb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;

TEST(AutoBackup, SettingsRoundTripAndAreChecked)
{
    test::TestStore s;
    // A book with nothing saved loads as switched off, keeping 7.
    const AutoBackupSettings none = loadAutoBackup(*s.db);
    EXPECT_FALSE(none.on);
    EXPECT_EQ(none.keep, 7);
    EXPECT_EQ(saveAutoBackup(*s.db, {true, QString(), 3}).refusal().message, "备份文件夹 不能为空，请重新录入！");
    // A keep of 0 is refused even when a folder is given.
    EXPECT_FALSE(saveAutoBackup(*s.db, {true, QStringLiteral("/x"), 0}).ok());
    // The non-ASCII folder with an apostrophe must come back unchanged, and saving again replaces
    // keep rather than adding to it.
    ASSERT_TRUE(saveAutoBackup(*s.db, {true, QStringLiteral("/备份/O'Neil"), 3}).ok());
    ASSERT_TRUE(saveAutoBackup(*s.db, {true, QStringLiteral("/备份/O'Neil"), 4}).ok());
    const AutoBackupSettings back = loadAutoBackup(*s.db);
    EXPECT_TRUE(back.on);
    EXPECT_EQ(back.folder, "/备份/O'Neil");
    EXPECT_EQ(back.keep, 4);
}

// Each exit writes one more; the folder keeps the newest `keep` of them, and never touches a
// backup the person made by hand.
TEST(AutoBackup, WritesABackupAndKeepsTheNewestOnes)
{
    test::TestStore s;
    QTemporaryDir out;
    const QString manual = out.path() + QStringLiteral("/2024-03-15.edb");
    QFile(manual).open(QIODevice::WriteOnly);
    const AutoBackupSettings settings{true, out.path(), 2};
    // When switched off, the run succeeds and writes nothing.
    EXPECT_TRUE(runAutoBackup(*s.db, {false, out.path(), 2}, QDateTime::currentDateTime()).ok());
    EXPECT_EQ(autoBackups(out.path()).size(), 0);
    const QDateTime start(QDate(2024, 3, 15), QTime(18, 0, 0));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(runAutoBackup(*s.db, settings, start.addSecs(i * 3600)).ok());
    const QStringList kept = autoBackups(out.path());
    // Runs at 18:00, 19:00 and 20:00 with keep 2 leave the 20:00 and 19:00 files, newest first,
    // and the 18:00 one is removed.
    ASSERT_EQ(kept, QStringList({out.path() + "/qorvan-20240315-200000.edb", out.path() + "/qorvan-20240315-190000.edb"}));
    EXPECT_TRUE(QFile::exists(manual));
    QTemporaryDir check;
    ASSERT_TRUE(QFile::copy(kept[0], check.path() + "/c.edb"));
    // An empty problem text means the copy checks as a sound book.
    EXPECT_EQ(bookFileProblem(check.path() + "/c.edb", kept[0]), QString());
    // A folder that is gone: the failure is told, nothing is removed.
    EXPECT_FALSE(runAutoBackup(*s.db, {true, out.path() + "/gone", 1}, start).ok());
}
