// Several programs saving on one server book at once: each a process of its own with its own
// connection (saleclient.h), as several PCs would be. Runs only against a server
// (QORVAN_TEST_SERVER, set by on-server.sh); without one it fails.
#include "saleclient.h"
#include "tradefixture.h"

#include "services/postings.h"

#include <QCoreApplication>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <map>

namespace qv::test {

namespace {

const QString SalesDay = QStringLiteral("2024-03-15");

// Sales issue numbers of the day in the book, in order.
QStringList salesNumbers(Database &db)
{
    return db.texts(QStringLiteral("SELECT theNum FROM UXS WHERE theDate = ? ORDER BY theNum"), {SalesDay});
}

// The day's numbers are 0001, 0002, … with none twice and none left out.
void expectNumbersWithoutGaps(const QStringList &numbers)
{
    for (int i = 0; i < numbers.size(); ++i)
        ASSERT_EQ(numbers[i], QStringLiteral("XS240315-%1").arg(i + 1, 4, 10, QChar(u'0'))) << "position " << i;
}

// A store whose stock must not go below zero, as every client reads it from the book.
struct ServerStore : TradeStore {
    ServerStore()
    {
        s.db->exec(QStringLiteral("UPDATE SDept SET theFKC = 0"));
        s.reloadOptions();
    }
    QStringList client(const QString &mode, const QStringList &rest = {}) const
    {
        return QStringList{mode, s.serverAddress.url} + rest;
    }
};

struct Outcome {
    QStringList lines;
    bool finished = false;
};

// Starts the clients, lets them all go at once, and gathers what each said.
std::vector<Outcome> runAtOnce(const std::vector<QStringList> &arguments)
{
    std::vector<std::unique_ptr<SaleClient>> clients;
    for (const QStringList &a : arguments)
        clients.push_back(std::make_unique<SaleClient>(a));
    for (auto &c : clients)
        EXPECT_NE(c->waitReady(), 0) << c->errors().toStdString();
    for (auto &c : clients)
        c->say("go");
    std::vector<Outcome> out(clients.size());
    for (size_t i = 0; i < clients.size(); ++i) {
        out[i].finished = clients[i]->readToDone(out[i].lines);
        EXPECT_TRUE(out[i].finished) << "client " << i << ": " << clients[i]->errors().toStdString();
    }
    return out;
}

} // namespace

// Four programs sell the same goods, 200 small sales each, while the warehouse holds 500 and
// stock may not go below zero: exactly the 500 go out, each sale sees the stock the one before
// it left, the others are refused with the stock message and write nothing.
TEST(SeveralPrograms, SellingTheSameGoodsTakesExactlyWhatIsInStock)
{
    ServerStore t;
    t.setStock(t.screws, "500", "3");
    ASSERT_FALSE(t.s.session.options.AllowNegative);
    const QStringList sell = t.client(QStringLiteral("sell"), {QString::number(t.screws), QStringLiteral("200")});
    const std::vector<Outcome> outcomes = runAtOnce({sell, sell, sell, sell});

    Money soldByClients;
    int refusals = 0;
    QStringList numbers;
    for (const Outcome &o : outcomes) {
        for (const QString &line : o.lines) {
            const QStringList w = line.split(u' ');
            if (w.value(0) == QLatin1String("saved")) {
                numbers << w.value(1);
                soldByClients += *Money::parse(w.value(2));
                continue;
            }
            ASSERT_EQ(w.value(0), QLatin1String("refused")) << line.toStdString();
            ++refusals;
            // The stock message, naming what was left: less than the sale asked for.
            const QString held = line.section(QStringLiteral("现有 "), 1);
            ASSERT_EQ(line.section(u' ', 2),
                      stockShortMessage(QStringLiteral("LS01"), QStringLiteral("螺丝"), QStringLiteral("商品仓库"),
                                        *Money::parse(held))
                          .replace(u'\n', QStringLiteral(" / ")));
            EXPECT_LT(*Money::parse(held), *Money::parse(w.value(1))) << line.toStdString();
        }
    }
    EXPECT_EQ(numbers.size() + refusals, 800);
    EXPECT_EQ(soldByClients.toString(), QStringLiteral("500"));
    EXPECT_EQ(t.stock(t.screws).toString(), QStringLiteral("0"));

    // The book holds exactly the sales the clients were told were saved, numbered without gaps.
    QStringList inBook = salesNumbers(*t.s.db);
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(inBook, numbers);
    expectNumbersWithoutGaps(inBook);
    EXPECT_EQ(t.count(QStringLiteral("UXS_List")), numbers.size());

    // The movements, in the order they were written: each one's stock after is what the one
    // before left less its own quantity, down to exactly nothing.
    QSqlQuery m = t.s.db->exec(QStringLiteral("SELECT OCount, WCount FROM SList WHERE SID = ? ORDER BY ID"),
                               {t.screws});
    Money left = Money::units(500);
    int movements = 0;
    while (m.next()) {
        left -= Money::fromDb(m.value(0));
        ASSERT_EQ(Money::fromDb(m.value(1)).toString(), left.toString()) << "movement " << movements;
        ++movements;
    }
    EXPECT_EQ(movements, numbers.size());
    EXPECT_EQ(left.toString(), QStringLiteral("0"));
    expectSoundBook(*t.s.db);
}

// Two programs post the same pre-saved sales issues at once: each is posted by one of them
// only, the other told it is no longer a pre-saved document; the stock goes out once.
TEST(SeveralPrograms, APreSavedDocumentPostedByTwoAtOnceIsPostedOnce)
{
    ServerStore t;
    t.setStock(t.screws, "100", "3");
    QStringList presaved;
    for (int i = 0; i < 12; ++i) {
        TradeDocument doc = t.document(DocKind::Sales);
        doc.lines = {t.line(1, t.screws, "12.5", "2")};
        doc.header.received = QStringLiteral("0");
        doc.header.preSave = true;
        presaved << t.saved(DocKind::Sales, doc).number;
    }
    ASSERT_EQ(t.stock(t.screws).toString(), QStringLiteral("100"));
    const QStringList post = t.client(QStringLiteral("post"), presaved);
    const std::vector<Outcome> outcomes = runAtOnce({post, post});

    std::map<QString, QStringList> answers; // number -> what each client said of it
    for (const Outcome &o : outcomes)
        for (const QString &line : o.lines)
            answers[line.section(u' ', 1, 1)] << line;
    ASSERT_EQ(answers.size(), size_t(presaved.size()));
    for (const QString &number : presaved) {
        const QStringList &said = answers[number];
        ASSERT_EQ(said.size(), 2) << number.toStdString();
        const QString refusal = QStringLiteral("refused %1 单据 %1 不是可修改的预存单据，不能保存！").arg(number);
        const QString posted = QStringLiteral("posted %1").arg(number);
        EXPECT_TRUE((said[0] == posted && said[1] == refusal) || (said[0] == refusal && said[1] == posted))
            << said.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(t.value(QStringLiteral("SELECT COUNT(*) FROM SList WHERE theNum = ?"), {number}).toInt(), 1);
        EXPECT_EQ(t.value(QStringLiteral("SELECT theYC FROM UXS WHERE theNum = ?"), {number}).toString(),
                  QStringLiteral("否"));
    }
    EXPECT_EQ(t.stock(t.screws).toString(), QString::number(100 - 2 * presaved.size()));
    expectSoundBook(*t.s.db);
}

// A program killed in the middle of a 400-line save: the server rolls its transaction back and
// releases the book's write lock; the program saving beside it goes on, and nothing of the
// half-written sale is in the book.
TEST(SeveralPrograms, AProgramKilledInTheMiddleOfASaveLeavesNothingOfIt)
{
    constexpr int Lines = 400;
    ServerStore t;
    {
        Transaction tx(*t.s.db);
        for (int i = 0; i < Lines; ++i) {
            const int goods = t.addGoods(QStringLiteral("P%1").arg(i, 3, 10, QChar(u'0')), QStringLiteral("配件"), "1", "2");
            t.setStock(goods, "100000", "1");
        }
        tx.commit();
    }
    t.setStock(t.screws, "100000", "3");
    Database &db = *t.s.db;

    SaleClient beside(t.client(QStringLiteral("sell"), {QString::number(t.screws), QStringLiteral("1000000")}));
    ASSERT_NE(beside.waitReady(), 0) << beside.errors().toStdString();
    beside.say("go");
    int besideSaved = 0; // counted from what it said, once it has stopped

    // Killed once its transaction has written rows: the transaction must end aborted. Should
    // the kill land just after a commit, the next client is killed again.
    QString killedState;
    int bigSaved = 0;
    for (int attempt = 0; attempt < 5 && killedState != QLatin1String("aborted"); ++attempt) {
        SaleClient big(t.client(QStringLiteral("bigsave"), {QString::number(Lines)}));
        const int backend = big.waitReady();
        ASSERT_NE(backend, 0) << big.errors().toStdString();
        big.say("go");
        ASSERT_TRUE(big.nextLine().startsWith(QLatin1String("saved "))) << big.errors().toStdString();
        ++bigSaved;
        QString xid;
        while (xid.isEmpty()) {
            xid = db.scalar(QStringLiteral("SELECT backend_xid::text FROM pg_stat_activity WHERE pid = ?"), {backend})
                      .toString();
            if (xid.isEmpty())
                QThread::usleep(200);
        }
        big.kill();
        // Saves finished before the kill were said before it.
        for (QString line = big.nextLine(); !line.isEmpty(); line = big.nextLine())
            if (line.startsWith(QLatin1String("saved ")))
                ++bigSaved;
        const QString full = QStringLiteral("(pg_snapshot_xmax(pg_current_snapshot())::text::bigint >> 32 << 32) + %1")
                                 .arg(xid.toLongLong());
        // The server ends the transaction once it finds the connection gone.
        for (int wait = 0; wait < 6000; ++wait) {
            killedState = db.scalar(QStringLiteral("SELECT pg_xact_status((%1)::text::xid8)").arg(full)).toString();
            if (killedState != QLatin1String("in progress"))
                break;
            QThread::msleep(10);
        }
        if (killedState == QLatin1String("committed"))
            ++bigSaved;
    }
    ASSERT_EQ(killedState, QStringLiteral("aborted"));

    // The lock is free again: the program beside goes on (its sales in the book grow by 20; a
    // minute without them is a lock never released), and this one saves too.
    const int before = int(salesNumbers(db).size());
    for (int wait = 0; wait < 6000 && salesNumbers(db).size() < before + 20; ++wait)
        QThread::msleep(10);
    ASSERT_GE(salesNumbers(db).size(), before + 20) << beside.errors().toStdString();
    db.execPlain(QStringLiteral("SET lock_timeout = '60s'"));
    TradeDocument doc = t.document(DocKind::Sales);
    doc.header.received = QStringLiteral("0");
    t.saved(DocKind::Sales, doc);
    beside.say("stop");
    QStringList rest;
    ASSERT_TRUE(beside.readToDone(rest)) << beside.errors().toStdString();
    for (const QString &line : rest) {
        ASSERT_TRUE(line.startsWith(QLatin1String("saved "))) << line.toStdString();
        ++besideSaved;
    }

    // Every sale in the book is whole: the big ones with all their lines and movements.
    const QStringList numbers = salesNumbers(db);
    expectNumbersWithoutGaps(numbers);
    EXPECT_EQ(numbers.size(), bigSaved + besideSaved + 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM UXS WHERE (SELECT COUNT(*) FROM UXS_List L "
                                       "WHERE L.theNum = UXS.theNum) = ?"),
                        {Lines})
                  .toInt(),
              bigSaved);
    EXPECT_EQ(t.count(QStringLiteral("UXS_List")), qint64(bigSaved) * Lines + besideSaved + 2);
    EXPECT_EQ(t.count(QStringLiteral("SList")), t.count(QStringLiteral("UXS_List")));
    EXPECT_FALSE(db.exists(QStringLiteral("SELECT 1 FROM SList WHERE theNum NOT IN (SELECT theNum FROM UXS)")));
    expectSoundBook(db);
}

} // namespace qv::test

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.value(1) == QLatin1String("--client"))
        return qv::test::runSaleClient(arguments.mid(2));
    if (!qv::test::onTestServer()) {
        std::fprintf(stderr, "these tests need a server book: run them through tests/server/on-server.sh\n");
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
