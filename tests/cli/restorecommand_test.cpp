// Runs the real program: "qorvan restore BACKUP.edb --home DIR".
#include "programrun.h"

#include "db/database.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;
using qv::test::ProgramRun;
using qv::test::qorvan;

namespace {

qint64 partnersNamed(const QString &book, const QString &name)
{
    Database db = Database::openExisting(book, Database::Access::ReadOnly);
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM SUnits WHERE theName = ?"), {name}).toLongLong();
}

} // namespace

// A backup put back: the book is the backup's again, the replaced one is kept beside it, and
// the restored book checks sound. A file that is not a book, or no file at all, changes nothing.
TEST(RestoreCommand, PutsTheBackupBackOrChangesNothing)
{
    QTemporaryDir home, temp, out;
    ASSERT_EQ(qorvan({QStringLiteral("init"), home.path()}, temp.path()).exitCode, 0);
    const QString book = home.path() + QStringLiteral("/Data/db.edb");
    const QString backup = out.path() + QStringLiteral("/b.edb");
    ASSERT_EQ(qorvan({QStringLiteral("backup"), backup, QStringLiteral("--home"), home.path()}, temp.path()).exitCode, 0);
    const QString later = QStringLiteral("后来的'客户");
    {
        Database db = Database::openExisting(book);
        db.exec(QStringLiteral("INSERT INTO SUnits (theName, theType) VALUES (?, ?)"), {later, QStringLiteral("客户")});
    }

    ProgramRun r = qorvan({QStringLiteral("restore"), backup, QStringLiteral("--home"), home.path()}, temp.path());
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("数据恢复成功！"))) << r.out.toStdString();
    EXPECT_EQ(partnersNamed(book, later), 0);
    EXPECT_EQ(partnersNamed(book + QStringLiteral(".before-restore"), later), 1);
    EXPECT_EQ(qorvan({QStringLiteral("check"), QStringLiteral("--home"), home.path()}, temp.path()).exitCode, 0);

    const QString notABook = out.path() + QStringLiteral("/x.edb");
    {
        QFile f(notABook);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
    }
    {
        Database db = Database::openExisting(book);
        db.exec(QStringLiteral("INSERT INTO SUnits (theName, theType) VALUES (?, ?)"), {later, QStringLiteral("客户")});
    }
    r = qorvan({QStringLiteral("restore"), notABook, QStringLiteral("--home"), home.path()}, temp.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("数据恢复失败！"))) << r.err.toStdString();
    EXPECT_EQ(partnersNamed(book, later), 1);
    EXPECT_EQ(qorvan({QStringLiteral("restore"), QStringLiteral("--home"), home.path()}, temp.path()).exitCode, 2);
}
