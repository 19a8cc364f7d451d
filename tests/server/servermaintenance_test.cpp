// Backup, restore, clearing and the move of a file book, on books kept on the test server
// (QORVAN_TEST_SERVER, set by on-server.sh): run without one, every test fails.
#include "maintenance/bookfixture.h"

#include "app/appsetup.h"
#include "app/login.h"
#include "app/store.h"
#include "db/rowset.h"
#include "maintenance/autobackup.h"
#include "maintenance/backup.h"
#include "maintenance/clearing.h"
#include "maintenance/migrate.h"
#include "maintenance/restore.h"
#include "maintenance/serverbookcopy.h"
#include "synthstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <atomic>
#include <functional>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace qv;
using namespace qv::test;

namespace {

// Every row of every table a whole-book copy moves, column by column, in ID order: equal texts
// mean equal books.
QString wholeBook(Database &db)
{
    QString out;
    for (const TableDef &t : bookCopyTables(db)) {
        if (t.name == AutoBackupTable)
            continue;
        QStringList columns;
        for (const ColumnDef &c : t.columns)
            columns << c.name;
        QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY ID").arg(columns.join(u','), t.name));
        out += t.name + u'\n';
        while (q.next()) {
            for (int i = 0; i < int(columns.size()); ++i)
                out += (q.value(i).isNull() ? QStringLiteral("∅") : q.value(i).toString()) + u'|';
            out += u'\n';
        }
    }
    return out;
}

// A server book of its own in a fresh schema of the test server, laid or not.
struct ServerSchema {
    explicit ServerSchema(const char *prefix)
    {
        static int counter = 0;
        name = QStringLiteral("%1_%2_%3").arg(QString::fromLatin1(prefix)).arg(QCoreApplication::applicationPid()).arg(++counter);
        admin().exec(QStringLiteral("CREATE SCHEMA %1").arg(name));
        const QString server = qEnvironmentVariable("QORVAN_TEST_SERVER");
        address.url = server + (server.contains(u'?') ? u'&' : u'?') + QStringLiteral("options=-csearch_path%3D") + name;
    }
    ~ServerSchema()
    {
        try {
            admin().exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(name));
        } catch (const DbError &) {
        }
    }
    static Database &admin()
    {
        static Database a = Database::connectServerForTests({qEnvironmentVariable("QORVAN_TEST_SERVER")});
        return a;
    }
    qint64 tables()
    {
        return admin().scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = ?"), {name})
            .toLongLong();
    }
    QString name;
    ServerAddress address;
};

// Names and remarks with apostrophes and Chinese, in master data and on a document.
void addAwkwardNames(Book &b)
{
    Database &db = b.db();
    db.exec(QStringLiteral("UPDATE SUnits SET theName = ?, theAdd = ? WHERE ID = ?"),
            {QStringLiteral("O'Brien 甲商行"), QStringLiteral("路'1号\t二楼\n后门\\"), b.t.partner});
    db.exec(QStringLiteral("UPDATE SShop SET theName = ? WHERE ID = ?"), {QStringLiteral("老王's 螺丝"), b.t.screws});
    db.exec(QStringLiteral("UPDATE UXS SET Remark = ? WHERE theNum = ?"), {QStringLiteral("it's 已收'款"), b.openSale});
}

class ServerMaintenance : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(onTestServer()) << "QORVAN_TEST_SERVER is not set: run under tests/server/on-server.sh"; }
};

void expectSaves(TradeStore &t, Database &db)
{
    const qint64 highest = db.scalar(QStringLiteral("SELECT MAX(ID) FROM UXS")).toLongLong();
    const Result<TradeSaved> r = saveTradeDocument(db, t.s.session, DocKind::Sales, t.document(DocKind::Sales));
    ASSERT_TRUE(r) << r.refusal().message.toStdString();
    EXPECT_GT(db.scalar(QStringLiteral("SELECT ID FROM UXS WHERE theNum = ?"), {r->number}).toLongLong(), highest);
    // Numbered after the documents of the day as they now stand (the day counts were made afresh).
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM UXS WHERE theNum = ?"), {r->number}).toInt(), 1);
    expectSoundBook(db);
}

} // namespace

// Server book -> backup file -> a second server book that held other rows: the file is a sound
// file book with every row; the restored book has them too, and takes the next save.
TEST_F(ServerMaintenance, BackupIsAFileBookAndRestoresIntoAnotherServerBook)
{
    Book b;
    addAwkwardNames(b);
    const QString original = wholeBook(b.db());
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("2024-03-15.edb"));
    const Done backedUp = backupBook(b.db(), file);
    ASSERT_TRUE(backedUp) << backedUp.refusal().message.toStdString();
    EXPECT_EQ(QFile::permissions(file) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    {
        Database copy = Database::openExisting(file);
        EXPECT_EQ(wholeBook(copy), original);
        EXPECT_EQ(copy.scalar(QStringLiteral("SELECT theName FROM SUnits WHERE ID = ?"), {b.t.partner}).toString(),
                  QStringLiteral("O'Brien 甲商行"));
        expectSoundBook(copy);
    }

    TradeStore other;
    other.saved(DocKind::Purchase, other.document(DocKind::Purchase));
    other.saved(DocKind::Sales, other.document(DocKind::Sales));
    const QString replaced = wholeBook(*other.s.db);
    ASSERT_NE(replaced, original);
    // The replaced book is kept as a book file, in a data folder made for it.
    const QString kept = serverBookBeforeRestore(out.filePath(QStringLiteral("程序/")));
    const Done restored = restoreBook(*other.s.db, file, kept);
    ASSERT_TRUE(restored) << restored.refusal().message.toStdString();
    EXPECT_EQ(wholeBook(*other.s.db), original);
    {
        Database copy = Database::openExisting(kept);
        EXPECT_EQ(wholeBook(copy), replaced);
        expectSoundBook(copy);
    }
    expectSoundBook(*other.s.db);
    expectSaves(other, *other.s.db);
    // The day's next number follows the restored documents, not the replaced ones.
    EXPECT_EQ(other.count(QStringLiteral("UXS")), b.t.count(QStringLiteral("UXS")) + 1);
}

// Whatever stops a restore, the server book is as it was: a file that is not ours, a damaged
// one, and odd books whose values the server cannot hold as they are, met half-way through
// the tables (after others were already replaced inside the transaction).
TEST_F(ServerMaintenance, FailedRestoreLeavesTheServerBookAsItWas)
{
    Book source;
    QTemporaryDir out;
    const QString good = out.filePath(QStringLiteral("good.edb"));
    ASSERT_TRUE(backupBook(source.db(), good));
    const QByteArray goodBytes = [&] {
        QFile f(good);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    struct Case {
        const char *name;
        std::function<void(const QString &)> spoil;
        const char *says;
    };
    const auto withSql = [&](const char *sql) {
        return [&, sql](const QString &path) {
            QFile::copy(good, path);
            Database odd = Database::openExisting(path);
            odd.exec(QString::fromUtf8(sql));
        };
    };
    const Case cases[] = {
        {"foreign", [](const QString &p) { QFile f(p); f.open(QIODevice::WriteOnly); f.write(QByteArray(8192, 'x')); }, "不是本软件的数据库文件"},
        {"cut off", [&](const QString &p) { QFile f(p); f.open(QIODevice::WriteOnly); f.write(goodBytes.left(goodBytes.size() / 2)); }, "cut-off.edb"},
        {"real money", withSql("UPDATE UKC SET theCount = 12.5 WHERE ID = (SELECT MAX(ID) FROM UKC)"), "UKC ID 为"},
        {"text money", withSql("UPDATE SUnits SET theYS = '1百' WHERE ID = 1"), "SUnits ID 为 1 的行，theYS 列存的是文字“1百”"},
        {"not utf-8", withSql("UPDATE QBaseline SET Remark = CAST(X'E59CB0C328' AS TEXT) WHERE ID = (SELECT MAX(ID) FROM QBaseline)"), "Remark 列不是有效的文字（UTF-8）"},
        {"missing", [](const QString &) {}, "无法读取文件"},
    };
    TradeStore target;
    target.saved(DocKind::Sales, target.document(DocKind::Sales));
    const QString before = wholeBook(*target.s.db);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = out.filePath(QStringLiteral("%1.edb").arg(QString::fromLatin1(c.name).replace(u' ', u'-')));
        c.spoil(path);
        const Done done = restoreBook(*target.s.db, path);
        ASSERT_FALSE(done);
        EXPECT_TRUE(done.refusal().message.contains(QString::fromUtf8(c.says))) << done.refusal().message.toStdString();
        EXPECT_TRUE(done.refusal().message.contains(QStringLiteral("没有改动"))) << done.refusal().message.toStdString();
        EXPECT_EQ(wholeBook(*target.s.db), before);
    }
    // A replaced book that cannot be kept stops the restore before anything is replaced.
    QFile::remove(out.filePath(QStringLiteral("blocked")));
    {
        QFile blocker(out.filePath(QStringLiteral("blocked")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the data folder would be
    }
    const Done notKept = restoreBook(*target.s.db, good, out.filePath(QStringLiteral("blocked/Data/server.edb")));
    ASSERT_FALSE(notKept);
    EXPECT_TRUE(notKept.refusal().message.contains(QStringLiteral("替换前的账本未能保存"))) << notKept.refusal().message.toStdString();
    EXPECT_TRUE(notKept.refusal().message.contains(QStringLiteral("没有改动")));
    EXPECT_EQ(wholeBook(*target.s.db), before);
    // The server itself refuses rows of a late table (a rule it was given that the file's
    // movement record breaks): the tables already replaced go back too.
    target.s.db->exec(QStringLiteral("ALTER TABLE SList ADD CONSTRAINT no_new_moves CHECK (ID < 0) NOT VALID"));
    const Done refused = restoreBook(*target.s.db, good);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.refusal().message.contains(QStringLiteral("no_new_moves"))) << refused.refusal().message.toStdString();
    EXPECT_EQ(wholeBook(*target.s.db), before);
    target.s.db->exec(QStringLiteral("ALTER TABLE SList DROP CONSTRAINT no_new_moves"));
    // The book is usable after all of it.
    expectSaves(target, *target.s.db);
}

// The move of a file book onto an empty server database: a hand-made book (every kind of
// posting, awkward names) and a generated store. Figures equal on both sides, the book check
// sound on both; the moved book opens as a server book and takes a save.
TEST_F(ServerMaintenance, MigrateMovesAFileBookWithEqualFigures)
{
    QTemporaryDir out;
    QString handMade;
    {
        Book b;
        addAwkwardNames(b);
        handMade = out.filePath(QStringLiteral("hand.edb"));
        ASSERT_TRUE(backupBook(b.db(), handMade));
    }
    const QString generated = out.filePath(QStringLiteral("store"));
    ASSERT_TRUE(initDataFolder(generated).isEmpty());
    {
        Database db = Database::openExisting(generated + QStringLiteral("/Data/db.edb"));
        StoreSize size;
        size.goods = 300, size.partners = 40, size.warehouses = 3, size.documents = 600, size.lines = 4000;
        size.days = 60, size.lastDaySales = 30;
        generateStore(db, size, 7);
    }
    for (const QString &file : {handMade, generated + QStringLiteral("/Data/db.edb")}) {
        SCOPED_TRACE(file.toStdString());
        ServerSchema target("mig");
        const Migration m = migrateBook(file, target.address);
        ASSERT_TRUE(m.refusal.isEmpty()) << m.refusal.toStdString();
        ASSERT_TRUE(m.compareError.isEmpty()) << m.compareError.toStdString();
        bool equal = false;
        const QStringList lines = figuresSideBySide(m.fileFigures, m.serverFigures, equal);
        EXPECT_TRUE(equal) << lines.join(u'\n').toStdString();
        EXPECT_TRUE(m.equal());
        EXPECT_TRUE(m.serverCheck.sound()) << summaryLine(m.serverCheck).toStdString();
        EXPECT_GT(m.serverFigures.stockValue, Money());
        Database server = Database::openServer(target.address);
        Database fileBook = Database::openExisting(file, Database::Access::ReadOnly);
        EXPECT_EQ(wholeBook(server), wholeBook(fileBook));
        // A sale on the moved book: numbered, posted, the book still sound.
        Session s = userSession(server, 1, QDate(2024, 3, 15));
        s.options = FindDept(server);
        const int goods = server.scalar(QStringLiteral("SELECT SID FROM UKC WHERE theCount > 10000 ORDER BY ID")).toInt();
        const int partner = server.scalar(QStringLiteral("SELECT MIN(ID) FROM SUnits")).toInt();
        const QString ware = server.scalar(QStringLiteral("SELECT WName FROM UKC WHERE SID = ? AND theCount > 10000 ORDER BY ID"), {goods}).toString();
        TradeDocument doc;
        doc.header.partnerId = partner;
        doc.header.partnerName = server.scalar(QStringLiteral("SELECT theName FROM SUnits WHERE ID = ?"), {partner}).toString();
        doc.header.date = QDate(2024, 3, 15);
        doc.header.warehouse = ware;
        doc.header.handler = QStringLiteral("店小二");
        doc.header.account = QStringLiteral("现金");
        doc.header.person = QStringLiteral("掌柜");
        doc.header.received = QStringLiteral("0");
        TradeLine l;
        l.row = 1;
        l.goodsId = goods;
        l.price = QStringLiteral("2");
        l.quantity = QStringLiteral("1");
        l.discount = QStringLiteral("100");
        l.amount = QStringLiteral("0");
        doc.lines = {l};
        const qint64 highest = server.scalar(QStringLiteral("SELECT MAX(ID) FROM UXS_List")).toLongLong();
        const Result<TradeSaved> r = saveTradeDocument(server, s, DocKind::Sales, doc);
        ASSERT_TRUE(r) << r.refusal().message.toStdString();
        EXPECT_GT(server.scalar(QStringLiteral("SELECT MAX(ID) FROM UXS_List")).toLongLong(), highest);
        expectSoundBook(server);
    }
}

// Refused, with nothing written: a database that already holds tables, and an odd book with a
// REAL in a money column (named by table, row and column).
TEST_F(ServerMaintenance, MigrateRefusesABookOrDatabaseItCannotTakeWhole)
{
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("odd.edb"));
    {
        Book b;
        ASSERT_TRUE(backupBook(b.db(), file));
    }
    ServerSchema busy("busy");
    ServerSchema::admin().exec(QStringLiteral("CREATE TABLE %1.notes (x TEXT)").arg(busy.name));
    Migration m = migrateBook(file, busy.address);
    EXPECT_TRUE(m.refusal.contains(QStringLiteral("已有数据表"))) << m.refusal.toStdString();
    EXPECT_EQ(busy.tables(), 1);

    {
        Database odd = Database::openExisting(file);
        odd.exec(QStringLiteral("UPDATE UXS_List SET theSum = 49.99 WHERE ID = 2"));
    }
    ServerSchema empty("empty");
    m = migrateBook(file, empty.address);
    EXPECT_TRUE(m.refusal.contains(QStringLiteral("数据表 UXS_List ID 为 2 的行，theSum 列存的是小数 49.99")))
        << m.refusal.toStdString();
    EXPECT_EQ(empty.tables(), 0);
}

// Clearing on a server book: the chosen tables emptied in one transaction, the rest kept, the
// book sound; and the automatic backup writes a sound book file of it.
TEST_F(ServerMaintenance, ClearingAndAutomaticBackupWorkOnAServerBook)
{
    Book b;
    Database &db = b.db();
    const qint64 lines = b.t.count(QStringLiteral("UJH_List"));
    clearData(db, {2, 10}); // sales issues, stock
    for (const char *t : {"UXS", "UXS_List", "UXS_SK", "UKC", "UList", "SWare"})
        EXPECT_EQ(b.t.count(QString::fromLatin1(t)), 0) << t;
    EXPECT_EQ(b.t.count(QStringLiteral("UJH_List")), lines);
    expectSoundBook(db);

    QTemporaryDir folder;
    AutoBackupSettings s{true, folder.path(), 2};
    ASSERT_TRUE(saveAutoBackup(db, s));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(runAutoBackup(db, s, QDateTime(QDate(2024, 3, 15), QTime(10, 0, i))));
    const QStringList kept = autoBackups(folder.path());
    ASSERT_EQ(kept.size(), 2);
    Database copy = Database::openExisting(kept.first());
    EXPECT_EQ(wholeBook(copy), wholeBook(db));
    EXPECT_EQ(loadAutoBackup(copy).keep, 2);
    expectSoundBook(copy);
}

// A login that may write every table but owns none of them (a clerk's, not the one that laid the
// book): the rows go in past the triggers that keep the order of entry and the day counts, and
// the book comes out the same.
TEST_F(ServerMaintenance, RestoreByALoginThatDoesNotOwnTheTables)
{
    Book source;
    addAwkwardNames(source);
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("b.edb"));
    ASSERT_TRUE(backupBook(source.db(), file));
    TradeStore target;
    target.saved(DocKind::Sales, target.document(DocKind::Sales));
    const QString clerk = QStringLiteral("clerk_%1").arg(QCoreApplication::applicationPid());
    Database &admin = ServerSchema::admin();
    admin.exec(QStringLiteral("CREATE ROLE %1 LOGIN").arg(clerk));
    for (const char *grant : {"GRANT USAGE ON SCHEMA %2 TO %1", "GRANT ALL ON ALL TABLES IN SCHEMA %2 TO %1",
                              "GRANT ALL ON ALL SEQUENCES IN SCHEMA %2 TO %1"})
        admin.exec(QString::fromLatin1(grant).arg(clerk, target.s.serverSchema));
    {
        QString url = qEnvironmentVariable("QORVAN_TEST_SERVER");
        url.replace(QStringLiteral("qorvan@"), clerk + u'@');
        Database db = Database::openServer({url + QStringLiteral("&options=-csearch_path%3D") + target.s.serverSchema});
        ASSERT_NE(db.scalar(QStringLiteral("SELECT current_user")).toString(), QStringLiteral("qorvan"));
        const Done done = restoreBook(db, file);
        ASSERT_TRUE(done) << done.refusal().message.toStdString();
    }
    EXPECT_EQ(wholeBook(*target.s.db), wholeBook(source.db()));
    expectSaves(target, *target.s.db);
    admin.exec(QStringLiteral("DROP OWNED BY %1").arg(clerk));
    admin.exec(QStringLiteral("DROP ROLE %1").arg(clerk));
}

// A backup or restore after the server connection was lost opens a new one and is done; a backup the
// server refuses half-way (a login that may not read the movement record) names the server
// book, leaves the earlier backup as it was and no part-written file beside it.
TEST_F(ServerMaintenance, BackupAfterALostConnectionAndBackupRefusedHalfWay)
{
    TradeStore t;
    QTemporaryDir out;
    const QString dest = out.filePath(QStringLiteral("2024-03-15.edb"));
    const int pid = t.s.db->scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
    ServerSchema::admin().exec(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
    const Done again = backupBook(*t.s.db, dest);
    ASSERT_TRUE(again) << again.refusal().message.toStdString();
    {
        Database copy = Database::openExisting(dest, Database::Access::ReadOnly);
        EXPECT_EQ(wholeBook(copy), wholeBook(*t.s.db));
    }
    // So does a restore.
    const QString before = wholeBook(*t.s.db);
    ServerSchema::admin().exec(QStringLiteral("SELECT pg_terminate_backend(?)"),
                               {t.s.db->scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt()});
    const Done restored = restoreBook(*t.s.db, dest);
    ASSERT_TRUE(restored) << restored.refusal().message.toStdString();
    EXPECT_EQ(wholeBook(*t.s.db), before);

    const QString clerk = QStringLiteral("reader_%1").arg(QCoreApplication::applicationPid());
    Database &admin = ServerSchema::admin();
    admin.exec(QStringLiteral("CREATE ROLE %1 LOGIN").arg(clerk));
    for (const char *grant : {"GRANT USAGE ON SCHEMA %2 TO %1", "GRANT SELECT ON ALL TABLES IN SCHEMA %2 TO %1",
                              "REVOKE SELECT ON %2.SList FROM %1"})
        admin.exec(QString::fromLatin1(grant).arg(clerk, t.s.serverSchema));
    {
        QFile old(dest);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("the earlier backup");
    }
    {
        QString url = qEnvironmentVariable("QORVAN_TEST_SERVER");
        url.replace(QStringLiteral("qorvan@"), clerk + u'@');
        Database db = Database::openServer({url + QStringLiteral("&options=-csearch_path%3D") + t.s.serverSchema},
                                           Database::Access::ReadOnly);
        const Done done = backupBook(db, dest);
        ASSERT_FALSE(done);
        EXPECT_TRUE(done.refusal().message.contains(db.path() + QStringLiteral("的数据表 SList")))
            << done.refusal().message.toStdString();
    }
    QFile kept(dest);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("the earlier backup"));
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    admin.exec(QStringLiteral("DROP OWNED BY %1").arg(clerk));
    admin.exec(QStringLiteral("DROP ROLE %1").arg(clerk));
}

namespace {

// Another PC saving all the while: one stock movement after another on a connection of its own,
// each with its stock change in one transaction, until stopped.
struct BusyWriter {
    BusyWriter(Book &b)
    {
        const QString url = qEnvironmentVariable("QORVAN_TEST_SERVER") + QStringLiteral("&options=-csearch_path%3D") +
                            b.t.s.serverSchema;
        const Session session = b.session();
        const int goods = b.t.screws;
        thread = QThread::create([this, url, session, goods] {
            try {
                Database other = Database::openServer({url});
                while (!stop) {
                    Transaction tx(other);
                    KC_Up(other, QStringLiteral("商品仓库"), goods, Money::units(1));
                    SaveSList(other, session, MoveKind::StockEdit, QString(), QStringLiteral("商品仓库"), goods,
                              Money::units(1), Money(), Money());
                    tx.commit();
                    ++written;
                }
            } catch (const DbError &e) {
                error = e.message();
            }
        });
        thread->start();
        while (written < 5 && error.isEmpty())
            QThread::msleep(5);
    }
    ~BusyWriter()
    {
        stop = true;
        thread->wait();
        delete thread;
    }
    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    QString error;
    QThread *thread = nullptr;
};

} // namespace

// Backups taken while another PC saves: each is one moment of the book (its stock and its
// movement record from the same moment), so each is sound.
TEST_F(ServerMaintenance, BackupsWhileAnotherPcSavesAreEachOneMoment)
{
    Book b;
    // Many empty stock rows: reading the stock takes long enough for the other PC to save
    // several times before the movement record is read.
    b.db().exec(QStringLiteral("INSERT INTO UKC (WName, SID, theCount, theCB) "
                               "SELECT '三号库', g, 0, 0 FROM generate_series(100000, 159999) AS g"));
    BusyWriter writer(b);
    QTemporaryDir out;
    qint64 previous = -1;
    for (int i = 0; i < 3; ++i) {
        const QString file = out.filePath(QStringLiteral("b%1.edb").arg(i));
        const Done done = backupBook(b.db(), file);
        ASSERT_TRUE(done) << done.refusal().message.toStdString();
        Database copy = Database::openExisting(file);
        expectSoundBook(copy);
        const qint64 moves = copy.scalar(QStringLiteral("SELECT COUNT(*) FROM SList")).toLongLong();
        EXPECT_GT(moves, previous);
        previous = moves;
        const int before = writer.written;
        while (writer.written < before + 3 && writer.error.isEmpty())
            QThread::msleep(5);
    }
    EXPECT_TRUE(writer.error.isEmpty()) << writer.error.toStdString();
}

// A restore while another PC saves: its saves wait for the restore and then go on in the
// restored book, which stays sound.
TEST_F(ServerMaintenance, RestoreWhileAnotherPcSavesLetsItGoOnAfter)
{
    Book b;
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("b.edb"));
    ASSERT_TRUE(backupBook(b.db(), file));
    const qint64 backedUp = b.t.count(QStringLiteral("SList"));
    {
        BusyWriter writer(b);
        const Done done = restoreBook(b.db(), file);
        ASSERT_TRUE(done) << done.refusal().message.toStdString();
        const int after = writer.written;
        while (writer.written < after + 5 && writer.error.isEmpty())
            QThread::msleep(5);
        EXPECT_TRUE(writer.error.isEmpty()) << writer.error.toStdString();
    }
    EXPECT_GE(b.t.count(QStringLiteral("SList")), backedUp + 5);
    expectSoundBook(b.db());
}

// A long list still reading its rows when a backup or a restore starts: it reads the rest first
// (the rows of the moment it was asked), and the backup and restore go through.
TEST_F(ServerMaintenance, AListStillReadingDoesNotStopABackupOrRestore)
{
    Book b;
    Database &db = b.db();
    // Long enough that the list is not read whole at once.
    const qint64 moves = 50000;
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("b.edb"));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        RowCursor list(db, QStringLiteral("SELECT g FROM generate_series(1, 50000) AS g"));
        std::vector<QVariantList> rows;
        ASSERT_TRUE(list.read(rows, 1));
        const Done done = round == 0 ? backupBook(db, file) : restoreBook(db, file);
        ASSERT_TRUE(done) << done.refusal().message.toStdString();
        while (list.read(rows, 100)) {
        }
        EXPECT_EQ(qint64(rows.size()), moves);
    }
    expectSoundBook(db);
}
