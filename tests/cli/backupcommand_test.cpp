// Runs the real program: "qorvan backup DEST --home DIR".
#include "programrun.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using qv::test::ProgramRun;
using qv::test::qorvan;

TEST(BackupCommand, WritesASoundBackupOrFailsWithAMessage)
{
    QTemporaryDir home, temp, out;
    ASSERT_EQ(qorvan({QStringLiteral("init"), home.path()}, temp.path()).exitCode, 0);

    // Into a folder: it receives today's file, which is a book the check finds sound.
    ProgramRun r = qorvan({QStringLiteral("backup"), out.path(), QStringLiteral("--home"), home.path()}, temp.path());
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString file = out.path() + u'/' + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
                         QStringLiteral(".edb");
    ASSERT_TRUE(QFile::exists(file)) << r.out.toStdString();
    QTemporaryDir restoredHome;
    QDir().mkpath(restoredHome.path() + QStringLiteral("/Data"));
    ASSERT_TRUE(QFile::copy(file, restoredHome.path() + QStringLiteral("/Data/db.edb")));
    EXPECT_EQ(qorvan({QStringLiteral("check"), QStringLiteral("--home"), restoredHome.path()}, temp.path()).exitCode, 0);

    // A destination that cannot be written: non-zero, said on the error output, no file.
    const QString bad = out.path() + QStringLiteral("/没有/b.edb");
    r = qorvan({QStringLiteral("backup"), QStringLiteral("--home"), home.path(), bad}, temp.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("数据备份失败！"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(bad));
    // No book to back up, and no destination at all.
    QTemporaryDir empty;
    EXPECT_EQ(qorvan({QStringLiteral("backup"), out.path() + QStringLiteral("/x.edb"), QStringLiteral("--home"),
                         empty.path()},
                        temp.path())
                  .exitCode,
              1);
    EXPECT_EQ(qorvan({QStringLiteral("backup"), QStringLiteral("--home"), home.path()}, temp.path()).exitCode, 2);
}

// The book's own file (or its log) as destination: refused with a message, the book untouched.
TEST(BackupCommand, RefusesToWriteOntoTheBookItself)
{
    QTemporaryDir home, temp;
    ASSERT_EQ(qorvan({QStringLiteral("init"), home.path()}, temp.path()).exitCode, 0);
    const QString book = home.path() + QStringLiteral("/Data/db.edb");
    for (const QString &dest : {book, home.path() + QStringLiteral("/Data/../Data/db.edb"), book + QStringLiteral("-wal")}) {
        SCOPED_TRACE(dest.toStdString());
        const ProgramRun r = qorvan({QStringLiteral("backup"), dest, QStringLiteral("--home"), home.path()}, temp.path());
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("就是正在使用的数据库文件"))) << r.err.toStdString();
    }
    EXPECT_EQ(qorvan({QStringLiteral("check"), QStringLiteral("--home"), home.path()}, temp.path()).exitCode, 0);
}
