#include "bookfixture.h"
#include "maintenance/backup.h"
#include "maintenance/bookfile.h"
#include "maintenance/restore.h"

#include <QDateTime>
#include <QFile>
#include <QThread>
#include <atomic>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <gtest/gtest.h>

using namespace qv;
using namespace qv::test;

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The book's file as it stands with everything committed in it.
QByteArray settledBytes(Database &db)
{
    db.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    return bytesOf(db.path());
}

} // namespace

TEST(Backup, FileNameIsTheBusinessDateInTheFolder)
{
    EXPECT_EQ(backupPathFor(QStringLiteral("/mnt/usb"), QStringLiteral("2024-03-15")), "/mnt/usb/2024-03-15.edb");
    EXPECT_EQ(backupPathFor(QStringLiteral("/"), QStringLiteral("2024-03-15")), "/2024-03-15.edb");
    EXPECT_EQ(backupPathFor(QStringLiteral("/mnt/usb/"), QStringLiteral("2024-03-15")), "/mnt/usb/2024-03-15.edb");
}

// The book is written by a second connection all the while; every backup is one committed
// moment of it: complete, ours, and sound by the book check.
TEST(Backup, TakenWhileAnotherConnectionWritesIsCompleteAndSound)
{
    QV_FILE_BOOK_ONLY("its bytes, its log and its locks; a server book has tests of its own");
    Book b;
    Database &db = b.db();
    const QString path = db.path();
    const int goods = b.t.screws;
    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    QString writerError;
    QThread *writer = QThread::create([&] {
        try {
            Database other = Database::openExisting(path);
            Session s = b.session();
            while (!stop) {
                Transaction tx(other);
                KC_Up(other, QStringLiteral("商品仓库"), goods, Money::units(1));
                SaveSList(other, s, MoveKind::StockEdit, QString(), QStringLiteral("商品仓库"), goods, Money::units(1),
                          Money(), Money());
                tx.commit();
                ++written;
            }
        } catch (const DbError &e) {
            writerError = e.message();
        }
    });
    writer->start();
    while (written < 5)
        QThread::msleep(5);
    QTemporaryDir out;
    QSet<qint64> movements;
    for (int i = 0; i < 4; ++i) {
        const QString dest = backupPathFor(out.path(), QStringLiteral("2024-03-15"));
        const Done done = backupBook(db, dest);
        ASSERT_TRUE(done.ok()) << done.refusal().message.toStdString();
        QTemporaryDir copyDir;
        const QString copy = copyDir.path() + QStringLiteral("/c.edb");
        ASSERT_TRUE(QFile::copy(dest, copy));
        EXPECT_EQ(bookFileProblem(copy, dest), QString());
        Database restored = Database::openExisting(copy, Database::Access::ReadOnly);
        const BookCheck check = checkBook(restored);
        EXPECT_TRUE(check.sound()) << Book::lines(check.findings).toStdString();
        movements << restored.scalar(QStringLiteral("SELECT COUNT(*) FROM SList")).toLongLong();
        QThread::msleep(20);
    }
    stop = true;
    writer->wait();
    delete writer;
    EXPECT_EQ(writerError, QString());
    EXPECT_GT(movements.size(), 1) << "the backups should be different moments of a book being written";
    // Nothing but the backup is left in the folder: no half files under other names.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"2024-03-15.edb"}));
}

TEST(Backup, AFolderThatCannotBeWrittenIsNamedAndNoFileIsLeft)
{
    TestStore s;
    QTemporaryDir out;
    const Done missing = backupBook(*s.db, out.path() + QStringLiteral("/没有/2024-03-15.edb"));
    ASSERT_FALSE(missing.ok());
    EXPECT_TRUE(missing.refusal().message.contains(out.path() + QStringLiteral("/没有")));
    if (::geteuid() != 0) { // root writes anywhere
        QFile::setPermissions(out.path(), QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_FALSE(backupBook(*s.db, out.path() + QStringLiteral("/2024-03-15.edb")).ok());
        QFile::setPermissions(out.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // A folder standing where the file should go.
    QDir(out.path()).mkdir(QStringLiteral("2024-03-15.edb"));
    EXPECT_FALSE(backupBook(*s.db, out.path() + QStringLiteral("/2024-03-15.edb")).ok());
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Each of these is refused before anything is touched: the book's bytes are as they were and
// no file is left in its folder.
TEST(Restore, FilesThatAreNotASoundBookOfOursAreRefusedAndChangeNothing)
{
    QV_FILE_BOOK_ONLY("its bytes, its log and its locks; a server book has tests of its own");
    TestStore s;
    Database &db = *s.db;
    QTemporaryDir dir;
    const QString good = dir.path() + QStringLiteral("/good.edb");
    ASSERT_TRUE(backupBook(db, good).ok());
    const QByteArray goodBytes = bytesOf(good);

    const QString text = dir.path() + QStringLiteral("/text.edb");
    writeBytes(text, "这不是数据库\n2024-03-15,100\n");
    const QString foreign = dir.path() + QStringLiteral("/foreign.edb");
    {
        Database other = Database::createNew(foreign);
        other.exec(QStringLiteral("CREATE TABLE SUser (ID INTEGER, theName TEXT)"));
    }
    const QString truncated = dir.path() + QStringLiteral("/truncated.edb");
    writeBytes(truncated, goodBytes.left(goodBytes.size() / 2));
    const QString noTables = dir.path() + QStringLiteral("/notables.edb");
    {
        Database other = Database::createNew(noTables);
        other.exec(QStringLiteral("PRAGMA application_id = %1").arg(ApplicationId));
        other.exec(QStringLiteral("CREATE TABLE SUser (ID INTEGER, theName TEXT)"));
    }

    struct Case {
        QString file;
        QString says;
    };
    const Case cases[] = {
        {text, "不是本软件的数据库文件"},
        {foreign, "不是本软件的数据库文件"},
        {truncated, "已损坏"},
        {noTables, "缺少数据表"},
        {dir.path() + QStringLiteral("/missing.edb"), "无法读取文件"},
        {db.path(), "就是正在使用的数据库文件"},
    };
    db.exec(QStringLiteral("UPDATE SDept SET theName = '改过的店'"));
    const QByteArray before = settledBytes(db);
    const QStringList folderBefore = QDir(s.app.AppPath + QStringLiteral("Data")).entryList(QDir::Files | QDir::Hidden);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const Done r = restoreBook(db, c.file);
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.refusal().message.contains(c.file)) << r.refusal().message.toStdString();
        EXPECT_TRUE(r.refusal().message.contains(c.says)) << r.refusal().message.toStdString();
        EXPECT_EQ(settledBytes(db), before);
        EXPECT_EQ(QDir(s.app.AppPath + QStringLiteral("Data")).entryList(QDir::Files | QDir::Hidden), folderBefore);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT theName FROM SDept")).toString(), "改过的店");
    }
}

// Restoring gives exactly the backup's data: what was written after the backup (still in the
// book's log when the restore begins) is not replayed into it, and the replaced book is kept.
TEST(Restore, AGoodBackupGivesExactlyItsDataAndKeepsTheReplacedBook)
{
    QV_FILE_BOOK_ONLY("its bytes, its log and its locks; a server book has tests of its own");
    Book b;
    Database &db = b.db();
    QTemporaryDir dir;
    const QString backup = dir.path() + QStringLiteral("/2024-03-15.edb");
    ASSERT_TRUE(backupBook(db, backup).ok());
    const QString atBackup = b.t.book();

    b.t.s.session.options.AllowNegative = true;
    b.t.saved(DocKind::Sales, b.t.document(DocKind::Sales));
    db.exec(QStringLiteral("UPDATE SDept SET theName = '备份之后'"));
    const QString afterBackup = b.t.book();
    ASSERT_NE(afterBackup, atBackup);

    const auto access = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup;
    QFile::setPermissions(db.path(), access);
    const Done r = restoreBook(db, backup);
    ASSERT_TRUE(r.ok()) << r.refusal().message.toStdString();
    EXPECT_EQ(b.t.book(), atBackup);
    // Whoever could open the old book can open the restored one.
    EXPECT_EQ(QFile::permissions(db.path()) & QFileDevice::Permissions(0x7077), access);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT theName FROM SDept")).toString(), "Qorvan商贸");
    // The backup file itself is left as it was chosen.
    EXPECT_EQ(bookFileProblem(backup, backup), QString());

    Database kept = Database::openExisting(db.path() + BeforeRestoreSuffix, Database::Access::ReadOnly);
    EXPECT_EQ(kept.scalar(QStringLiteral("SELECT theName FROM SDept")).toString(), "备份之后");
    // The restored book takes saves at once.
    b.t.saved(DocKind::Purchase, b.t.document(DocKind::Purchase));
}

TEST(Restore, ABookHeldByAnotherProgramIsNotReplaced)
{
    QV_FILE_BOOK_ONLY("its bytes, its log and its locks; a server book has tests of its own");
    TestStore s;
    QTemporaryDir dir;
    const QString backup = dir.path() + QStringLiteral("/b.edb");
    ASSERT_TRUE(backupBook(*s.db, backup).ok());
    s.db->exec(QStringLiteral("UPDATE SDept SET theName = '还在用'"));
    {
        Database other = Database::openExisting(s.db->path(), Database::Access::ReadOnly);
        other.scalar(QStringLiteral("SELECT COUNT(*) FROM SUser"));
        const Done r = restoreBook(*s.db, backup);
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.refusal().message.contains(QStringLiteral("正被其他程序使用")));
    }
    EXPECT_EQ(s.db->scalar(QStringLiteral("SELECT theName FROM SDept")).toString(), "还在用");
    EXPECT_FALSE(QFile::exists(s.db->path() + BeforeRestoreSuffix));
    // Still writing through its log as before.
    EXPECT_EQ(s.db->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), "wal");
}

// A backup renamed over the open book (or its log) would leave the program writing into a file
// without a name. However the path names it, it is refused, and the book stays the file the
// connection writes to.
TEST(Backup, OntoTheOpenBookOrItsLogIsRefused)
{
    QV_FILE_BOOK_ONLY("its bytes, its log and its locks; a server book has tests of its own");
    TestStore s;
    Database &db = *s.db;
    const QString data = s.app.AppPath + QStringLiteral("Data");
    db.exec(QStringLiteral("UPDATE SDept SET theName = '备份之前'")); // the log is there now
    ASSERT_TRUE(QFile::exists(db.path() + QStringLiteral("-wal")));
    QTemporaryDir links;
    ASSERT_TRUE(QFile::link(data, links.path() + QStringLiteral("/data")));
    ASSERT_TRUE(QFile::link(db.path(), links.path() + QStringLiteral("/book.edb")));
    const QStringList folderBefore = QDir(data).entryList(QDir::Files | QDir::Hidden);
    const QString destinations[] = {
        db.path(),
        data + QStringLiteral("/../Data/db.edb"),
        links.path() + QStringLiteral("/data/db.edb"),
        links.path() + QStringLiteral("/book.edb"),
        db.path() + QStringLiteral("-wal"),
        db.path() + QStringLiteral("-shm"),
    };
    for (const QString &dest : destinations) {
        SCOPED_TRACE(dest.toStdString());
        const Done r = backupBook(db, dest);
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.refusal().message.contains(QStringLiteral("就是正在使用的数据库文件"))) << r.refusal().message.toStdString();
        EXPECT_EQ(QDir(data).entryList(QDir::Files | QDir::Hidden), folderBefore);
    }
    db.exec(QStringLiteral("UPDATE SDept SET theName = '备份之后'"));
    Database reopened = Database::openExisting(db.path(), Database::Access::ReadOnly);
    EXPECT_EQ(reopened.scalar(QStringLiteral("SELECT theName FROM SDept")).toString(), "备份之后");
    // A backup beside the book under another name is a backup like any other.
    EXPECT_TRUE(backupBook(db, data + QStringLiteral("/2024-03-15.edb")).ok());
}

// What the engine shows of the chosen file is what is restored: commits still in its log come
// along, from a book left by a crash (its log beside it) and from a book open in another program.
TEST(Restore, CommitsStillInTheChosenFilesLogAreRestored)
{
    TestStore s;
    QTemporaryDir dir;
    const QString live = dir.path() + QStringLiteral("/live.edb");
    ASSERT_TRUE(backupBook(*s.db, live).ok());
    Database other = Database::openExisting(live);
    other.exec(QStringLiteral("UPDATE SDept SET theName = '只在日志里'"));
    ASSERT_GT(QFileInfo(live + QStringLiteral("-wal")).size(), 0);
    // The files a crash leaves: the book and its log, no index.
    const QString crashed = dir.path() + QStringLiteral("/crashed.edb");
    ASSERT_TRUE(QFile::copy(live, crashed));
    ASSERT_TRUE(QFile::copy(live + QStringLiteral("-wal"), crashed + QStringLiteral("-wal")));
    const QByteArray crashedBytes = bytesOf(crashed);

    for (const QString &chosen : {crashed, live}) {
        SCOPED_TRACE(chosen.toStdString());
        s.db->exec(QStringLiteral("UPDATE SDept SET theName = '恢复之前'"));
        const Done r = restoreBook(*s.db, chosen);
        ASSERT_TRUE(r.ok()) << r.refusal().message.toStdString();
        EXPECT_EQ(s.db->scalar(QStringLiteral("SELECT theName FROM SDept")).toString(), "只在日志里");
    }
    // The chosen file is read, never written: the crashed book still has its log to itself.
    EXPECT_EQ(bytesOf(crashed), crashedBytes);
    EXPECT_GT(QFileInfo(crashed + QStringLiteral("-wal")).size(), 0);
}

// The hidden copies of backups and restores killed half-way (a book's size each) are removed
// by the next backup into that folder and the next restore; a copy a running backup still
// holds, one just begun, and files of other names stay.
TEST(Backup, CopiesLeftByKilledBackupsAndRestoresAreRemovedNextTime)
{
    QV_FILE_BOOK_ONLY("its bytes, its log and its locks; a server book has tests of its own");
    TestStore s;
    QTemporaryDir out;
    const auto leave = [](const QString &path, int secondsAgo) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("half a copy");
        f.flush();
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime));
    };
    leave(out.path() + QStringLiteral("/.2024-03-14.edb.aB3dE9"), 7200);
    leave(out.path() + QStringLiteral("/.qorvan-20240314-180000.edb.Qq7Rr8"), 7200);
    leave(out.path() + QStringLiteral("/.2024-03-13.edb.Held01"), 7200);
    leave(out.path() + QStringLiteral("/.2024-03-15.edb.Fresh1"), 0);
    leave(out.path() + QStringLiteral("/.notes.edb"), 7200);
    // Another program's backup still writing this one.
    const int held = ::open(QFile::encodeName(out.path() + QStringLiteral("/.2024-03-13.edb.Held01")).constData(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    ASSERT_TRUE(backupBook(*s.db, out.path() + QStringLiteral("/2024-03-15.edb")).ok());
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({".2024-03-13.edb.Held01", ".2024-03-15.edb.Fresh1", ".notes.edb", "2024-03-15.edb"}));
    ::close(held);

    const QString data = s.app.AppPath + QStringLiteral("Data");
    leave(data + QStringLiteral("/.db.edb.restoring.x1Y2z3"), 7200);
    ASSERT_TRUE(restoreBook(*s.db, out.path() + QStringLiteral("/2024-03-15.edb")).ok());
    EXPECT_FALSE(QFile::exists(data + QStringLiteral("/.db.edb.restoring.x1Y2z3")));
}

// A book damaged inside is not copied over a good backup: the backup is refused naming the
// book and pointing to 数据恢复, and the earlier backup of that name stays.
TEST(Backup, ABookDamagedInsideIsSaidAndTheEarlierBackupStays)
{
    QV_FILE_BOOK_ONLY("its bytes, its log and its locks; a server book has tests of its own");
    TestStore s;
    s.skipBookCheck("the book is damaged on purpose");
    QTemporaryDir out;
    const QString dest = out.path() + QStringLiteral("/2024-03-15.edb");
    ASSERT_TRUE(backupBook(*s.db, dest).ok());
    const QByteArray good = bytesOf(dest);
    const qint64 page = s.db->scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    const qint64 root = s.db->scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'UList'")).toLongLong();
    settledBytes(*s.db);
    {
        QFile f(s.db->path());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek((root - 1) * page));
        f.write(QByteArray(int(page), char(0x5a)));
    }
    const Done r = backupBook(*s.db, dest);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.refusal().message.startsWith(QStringLiteral("数据库文件 %1 已损坏").arg(s.db->path())))
        << r.refusal().message.toStdString();
    EXPECT_TRUE(r.refusal().message.contains(QStringLiteral("数据恢复")));
    EXPECT_EQ(bytesOf(dest), good);
    EXPECT_EQ(bookDamage(dest), QString());
}
