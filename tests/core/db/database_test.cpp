#include "db/database.h"
#include "testdb.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qv;

namespace {

int wareCount(Database &db) { return db.scalar("SELECT COUNT(*) FROM SWare").toInt(); }

void addWare(Database &db, const QString &name)
{
    db.exec("INSERT INTO SWare (theName, theState) VALUES (?, '启用')", {name});
}

// A second program's connection to the same file.
struct OtherProgram {
    explicit OtherProgram(const QString &path)
    {
        QSqlDatabase c = QSqlDatabase::addDatabase("QSQLITE", name);
        c.setDatabaseName(path);
        c.open();
    }
    ~OtherProgram()
    {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    bool run(const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database(name, false));
        return q.exec(sql);
    }
    QString name = "other-program";
};

} // namespace

// A COMMIT the engine refuses used to leave the nesting depth at 1: every later save was
// reported as saved but stayed in an open transaction that was lost at exit.
TEST(Transaction, FailedCommitRollsBackAndTheNextSaveCommits)
{
    test::TestStore s;
    Database &db = *s.db;
    // A deferred constraint is checked by COMMIT itself, which then fails and keeps the
    // engine's transaction open.
    db.exec("CREATE TABLE Parent (ID INTEGER PRIMARY KEY)");
    db.exec("CREATE TABLE Child (PID INTEGER REFERENCES Parent(ID) DEFERRABLE INITIALLY DEFERRED)");
    if (!db.onServer())
        db.exec("PRAGMA foreign_keys = ON");
    try {
        Transaction tx(db);
        addWare(db, "二号仓");
        db.exec("INSERT INTO Child VALUES (42)");
        tx.commit();
        ADD_FAILURE() << "a commit with a broken constraint went through";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains("没有保存")) << e.message().toStdString();
    }
    EXPECT_EQ(db.transactionDepth(), 0);
    EXPECT_EQ(wareCount(db), 1);
    if (!db.onServer())
        db.exec("PRAGMA foreign_keys = OFF");

    {
        Transaction tx(db);
        addWare(db, "三号仓");
        tx.commit();
    }
    EXPECT_EQ(db.transactionDepth(), 0);
    // Committed for real: another connection sees it.
    Database other = s.openAgain();
    EXPECT_EQ(other.scalar("SELECT COUNT(*) FROM SWare WHERE theName = '三号仓'").toInt(), 1);
}

TEST(Transaction, ALockHeldByAnotherProgramFailsTheSaveAndTheNextOneWorks)
{
    QV_FILE_BOOK_ONLY("the engine's file lock and the file's permissions");
    test::TestStore s;
    Database &db = *s.db;
    db.exec("PRAGMA busy_timeout = 50");
    {
        OtherProgram other(db.path());
        ASSERT_TRUE(other.run("BEGIN IMMEDIATE"));
        // Said in words a shopkeeper reads: which book, and that nothing was saved.
        QString said;
        try {
            Transaction tx(db);
            addWare(db, "二号仓");
            tx.commit();
        } catch (const DbError &e) {
            said = e.message();
        }
        EXPECT_EQ(said, QStringLiteral("数据库文件 %1 正被其他程序占用（写入锁定），本次操作没有保存。请稍后重试，或关闭正在使用它的程序。")
                            .arg(QDir::toNativeSeparators(db.path())));
        EXPECT_EQ(db.transactionDepth(), 0);
        other.run("ROLLBACK");
    }
    {
        Transaction tx(db);
        addWare(db, "二号仓");
        tx.commit();
    }
    EXPECT_EQ(db.transactionDepth(), 0);
    EXPECT_EQ(wareCount(db), 2);
}

// A book held by another program was called "not this program's database": a user told so may
// restore an old backup over a good book.
TEST(OpenDatabase, ALockedBookIsSaidToBeLocked)
{
    QV_FILE_BOOK_ONLY("the engine's file lock and the file's permissions");
    test::TestStore s;
    const QString path = s.db->path();
    s.db.reset();
    OtherProgram other(path);
    ASSERT_TRUE(other.run("PRAGMA locking_mode = EXCLUSIVE"));
    ASSERT_TRUE(other.run("BEGIN EXCLUSIVE"));
    ASSERT_TRUE(other.run("INSERT INTO SWare (theName, theState) VALUES ('x', '启用')"));
    try {
        Database::openExisting(path);
        ADD_FAILURE() << "opened a locked book";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains("锁定")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(path)));
        EXPECT_FALSE(e.message().contains("不是本软件"));
    }
    other.run("ROLLBACK");
}

// A read-only book is named as such when it is opened, not after the first save fails.
// The superuser may write anywhere, so the opening is tried as an ordinary user then.
TEST(OpenDatabase, AReadOnlyBookIsSaidToBeReadOnlyAtStart)
{
    QV_FILE_BOOK_ONLY("the engine's file lock and the file's permissions");
    test::TestStore s;
    const QString path = s.db->path();
    const QString folder = QFileInfo(path).absolutePath();
    s.db.reset();
    QFile::setPermissions(s.dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadOther);

    int pipeFd[2];
    ASSERT_EQ(pipe(pipeFd), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFd[0]);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(2);
        QByteArray said;
        try {
            Database::openExisting(path);
        } catch (const DbError &e) {
            said = e.message().toUtf8();
        }
        if (write(pipeFd[1], said.constData(), size_t(said.size())) < 0)
            _exit(3);
        _exit(0);
    }
    close(pipeFd[1]);
    QByteArray said;
    char buf[512];
    for (ssize_t n; (n = read(pipeFd[0], buf, sizeof buf)) > 0;)
        said.append(buf, n);
    close(pipeFd[0]);
    int status = 0;
    waitpid(child, &status, 0);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(s.dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    const QString message = QString::fromUtf8(said);
    EXPECT_TRUE(message.contains("只读")) << message.toStdString();
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << message.toStdString();
}
