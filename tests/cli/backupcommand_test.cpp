// Runs the real program: "qorvan backup DEST --home DIR".
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct CommandRun {
    int exitCode = -1;
    QString out, err;
};

CommandRun qorvanRun(const QStringList &args, const QString &tempDir)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), tempDir);
    env.remove(QStringLiteral("QORVAN_HOME"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QORVAN_BINARY), args);
    CommandRun r;
    if (!p.waitForFinished(120000))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace

TEST(BackupCommand, WritesASoundBackupOrFailsWithAMessage)
{
    QTemporaryDir home, temp, out;
    ASSERT_EQ(qorvanRun({QStringLiteral("init"), home.path()}, temp.path()).exitCode, 0);

    // Into a folder: it receives today's file, which is a book the check finds sound.
    CommandRun r = qorvanRun({QStringLiteral("backup"), out.path(), QStringLiteral("--home"), home.path()}, temp.path());
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString file = out.path() + u'/' + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
                         QStringLiteral(".edb");
    ASSERT_TRUE(QFile::exists(file)) << r.out.toStdString();
    QTemporaryDir restoredHome;
    QDir().mkpath(restoredHome.path() + QStringLiteral("/Data"));
    ASSERT_TRUE(QFile::copy(file, restoredHome.path() + QStringLiteral("/Data/db.edb")));
    EXPECT_EQ(qorvanRun({QStringLiteral("check"), QStringLiteral("--home"), restoredHome.path()}, temp.path()).exitCode, 0);

    // A destination that cannot be written: non-zero, said on the error output, no file.
    const QString bad = out.path() + QStringLiteral("/没有/b.edb");
    r = qorvanRun({QStringLiteral("backup"), QStringLiteral("--home"), home.path(), bad}, temp.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("数据备份失败！"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(bad));
    // No book to back up, and no destination at all.
    QTemporaryDir empty;
    EXPECT_EQ(qorvanRun({QStringLiteral("backup"), out.path() + QStringLiteral("/x.edb"), QStringLiteral("--home"),
                         empty.path()},
                        temp.path())
                  .exitCode,
              1);
    EXPECT_EQ(qorvanRun({QStringLiteral("backup"), QStringLiteral("--home"), home.path()}, temp.path()).exitCode, 2);
}
