// Runs the real program: "qorvan restore BACKUP.edb --home DIR".
#include "programrun.h"

#include "db/database.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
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

// Paths as a user types them, from the folder the shell is in: a relative name with a space and
// Chinese in it is found; the book itself, named relatively, is refused; so is a database
// another program made that only looks like a book. Nothing changes on a refusal.
TEST(RestoreCommand, TakesTheNamesAUserTypesAndRefusesAnotherProgramsDatabase)
{
    QTemporaryDir home, temp, shell;
    ASSERT_EQ(qorvan({QStringLiteral("init"), home.path()}, temp.path()).exitCode, 0);
    const QString book = home.path() + QStringLiteral("/Data/db.edb");
    ASSERT_TRUE(QDir(shell.path()).mkpath(QStringLiteral("备份 十二月")));
    const QString typed = QStringLiteral("备份 十二月/周日 备份.edb");
    ASSERT_EQ(qorvan({QStringLiteral("backup"), typed, QStringLiteral("--home"), home.path()}, temp.path(),
                     {.workDir = shell.path()})
                  .exitCode,
              0);
    const QString later = QStringLiteral("后来的客户");
    const auto addLater = [&] {
        Database db = Database::openExisting(book);
        db.exec(QStringLiteral("INSERT INTO SUnits (theName, theType) VALUES (?, ?)"), {later, QStringLiteral("客户")});
    };
    addLater();
    ProgramRun r = qorvan({QStringLiteral("restore"), typed, QStringLiteral("--home"), home.path()}, temp.path(),
                          {.workDir = shell.path()});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(partnersNamed(book, later), 0);

    addLater();
    r = qorvan({QStringLiteral("restore"), QStringLiteral("Data/db.edb"), QStringLiteral("--home"), home.path()},
               temp.path(), {.workDir = home.path()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("就是正在使用的数据库文件"))) << r.err.toStdString();

    // A look-alike: an SQLite file with a partners table of the same name, made without us.
    const QString foreign = shell.path() + QStringLiteral("/别的软件.edb");
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
        other.setDatabaseName(foreign);
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE SUnits (ID INTEGER PRIMARY KEY, theName TEXT, theType TEXT)")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO SUnits (theName, theType) VALUES ('别人的客户', '客户')")));
        q.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
    r = qorvan({QStringLiteral("restore"), QStringLiteral("别的软件.edb"), QStringLiteral("--home"), home.path()},
               temp.path(), {.workDir = shell.path()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("不是本软件的数据库文件"))) << r.err.toStdString();
    EXPECT_EQ(partnersNamed(book, later), 1);
    EXPECT_EQ(partnersNamed(book, QStringLiteral("别人的客户")), 0);
    EXPECT_EQ(qorvan({QStringLiteral("check"), QStringLiteral("--home"), home.path()}, temp.path()).exitCode, 0);
}
