/*
 * Runs both sides of a multi-process sales test. runSaleClient runs in a child started with
 * --client: it opens its own server connection, prints "ready <backend pid>", waits for "go" on
 * stdin, runs one mode, and ends with "done". SaleClient starts that same executable as the child,
 * writes commands to its stdin, and reads its stdout line by line through the pending_ buffer.
 * Calls go in order: waitReady, then say("go"), then nextLine or readToDone. Input on the child's
 * stdin, or its closing, makes stopAsked true and ends the sell and bigSave loops.
 */
#include "saleclient.h"

#include "app/login.h"
#include "app/store.h"
#include "common/money.h"
#include "db/database.h"
#include "trade/tradesave.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace qv::test {

namespace {

void say(const QString &line)
{
    // Each line is flushed at once, so the parent's nextLine sees it while the client is still
    // running.
    const QByteArray bytes = (line + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

// Messages may span several lines; joining them keeps each answer on the single line that nextLine
// splits on.
QString oneLine(QString message) { return message.replace(u'\n', QStringLiteral(" / ")); }

// Whether the test said "stop" (or went away) meanwhile; never waits.
bool stopAsked()
{
    // A timeout of 0 returns at once. Any readable input counts as stop, including end of file
    // after the parent closes its write channel, and it is not consumed.
    pollfd in{STDIN_FILENO, POLLIN, 0};
    return ::poll(&in, 1, 0) > 0;
}

bool waitForGo()
{
    std::string line;
    // Any other line, or end of input, returns false, and runSaleClient then exits with 0 without
    // doing any work.
    return std::getline(std::cin, line) && line == "go";
}

TradeLine goodsLine(Database &db, int row, int goods, const QString &quantity)
{
    TradeLine l;
    QSqlQuery q = db.exec(QStringLiteral("SELECT theNum, theName, theXS, theJH FROM SShop WHERE ID = ?"), {goods});
    // For an unknown goods id, code, name and prices stay empty, while row, id and quantity are
    // still set.
    if (q.next()) {
        l.code = q.value(0).toString();
        l.name = q.value(1).toString();
        l.price = Money::fromDb(q.value(2)).toString();
        l.purchasePrice = Money::fromDb(q.value(3)).toString();
    }
    l.row = row;
    l.goodsId = goods;
    l.discount = QStringLiteral("100");
    l.quantity = quantity;
    return l;
}

// A sale on account (nothing received now): the partner's balance moves with every one.
TradeDocument sale(Database &db)
{
    TradeDocument doc;
    TradeHeader &h = doc.header;
    // The partner is the undeleted SUnits row with the lowest ID.
    QSqlQuery p = db.exec(QStringLiteral("SELECT ID, theName FROM SUnits WHERE theDel = '否' ORDER BY ID LIMIT 1"));
    if (p.next()) {
        h.partnerId = p.value(0).toInt();
        h.partnerName = p.value(1).toString();
    }
    h.date = QDate(2024, 3, 15);
    h.warehouse = QStringLiteral("商品仓库");
    h.handler = QStringLiteral("店小二");
    h.account = QStringLiteral("现金");
    h.person = QStringLiteral("掌柜");
    h.received = QStringLiteral("0");
    return doc;
}

int sell(Database &db, const Session &session, int goods, int count)
{
    TradeDocument doc = sale(db);
    for (int i = 0; i < count && !stopAsked(); ++i) {
        // Quantities cycle 3, 2, 1: i=0 gives 3, i=1 gives 2, i=2 gives 1, and i=3 gives 3 again.
        // A refusal also prints its quantity so the parent can compare it with the stock left.
        const QString quantity = QString::number(3 - i % 3);
        doc.lines = {goodsLine(db, 1, goods, quantity)};
        const Result<TradeSaved> r = saveSalesIssue(db, session, doc);
        say(r ? QStringLiteral("saved %1 %2").arg(r->number, quantity)
              : QStringLiteral("refused %1 %2").arg(quantity, oneLine(r.refusal().message)));
    }
    return 0;
}

int post(Database &db, const Session &session, const QStringList &numbers)
{
    for (const QString &number : numbers) {
        TradeDocument doc = sale(db);
        // Rebuilds the lines from the stored document's own rows in theBH order, numbered from 1,
        // and carries its number in myNum.
        QSqlQuery q = db.exec(QStringLiteral("SELECT SID, theCount FROM UXS_List WHERE theNum = ? ORDER BY theBH"),
                              {number});
        while (q.next())
            doc.lines.push_back(goodsLine(db, int(doc.lines.size()) + 1, q.value(0).toInt(),
                                          Money::fromDb(q.value(1)).toString()));
        doc.header.myNum = number;
        const Result<TradeSaved> r = saveSalesIssue(db, session, doc);
        say(r ? QStringLiteral("posted %1").arg(r->number)
              : QStringLiteral("refused %1 %2").arg(number, oneLine(r.refusal().message)));
    }
    return 0;
}

int bigSave(Database &db, const Session &session, int lines)
{
    TradeDocument doc = sale(db);
    // Takes the first `lines` goods by ID, each with quantity 1, and saves that same document
    // again and again until stop.
    const QList<QString> goods = db.texts(QStringLiteral("SELECT ID FROM SShop ORDER BY ID LIMIT ?"), {lines});
    for (const QString &id : goods)
        doc.lines.push_back(goodsLine(db, int(doc.lines.size()) + 1, id.toInt(), QStringLiteral("1")));
    while (!stopAsked()) {
        const Result<TradeSaved> r = saveSalesIssue(db, session, doc);
        say(r ? QStringLiteral("saved %1 %2").arg(r->number).arg(doc.lines.size())
              : QStringLiteral("refused %1 %2").arg(doc.lines.size()).arg(oneLine(r.refusal().message)));
        // A refusal is reported first, then ends the client with status 1.
        if (!r)
            return 1;
    }
    return 0;
}

} // namespace

int runSaleClient(const QStringList &a)
{
    // A test that went away closes the pipe: the client ends instead of dying on a write.
    std::signal(SIGPIPE, SIG_IGN);
    if (a.size() < 2) {
        std::fprintf(stderr, "client: a mode and an address\n");
        return 2;
    }
    const QString &mode = a[0];
    try {
        Database db = Database::openServer(ServerAddress{a[1]});
        Session session = userSession(db, 1, QDate(2024, 3, 15));
        session.options = FindDept(db);
        // The parent uses the backend pid to find this connection in pg_stat_activity.
        say(QStringLiteral("ready %1").arg(db.scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt()));
        if (!waitForGo())
            return 0;
        // Status 2 remains for an unknown mode or a wrong argument count; "done" is still printed.
        int status = 2;
        if (mode == QLatin1String("sell") && a.size() == 4)
            status = sell(db, session, a[2].toInt(), a[3].toInt());
        else if (mode == QLatin1String("post"))
            status = post(db, session, a.mid(2));
        else if (mode == QLatin1String("bigsave") && a.size() == 3)
            status = bigSave(db, session, a[2].toInt());
        else
            std::fprintf(stderr, "client: unknown mode %s\n", qPrintable(mode));
        say(QStringLiteral("done"));
        return status;
    } catch (const DbError &e) {
        std::fprintf(stderr, "client: %s\n", e.message().toUtf8().constData());
        return 1;
    }
}

SaleClient::SaleClient(const QStringList &arguments) : process_(std::make_unique<QProcess>())
{
    // stderr is kept apart from the line protocol on stdout and is read only through errors().
    process_->setProcessChannelMode(QProcess::SeparateChannels);
    // The child is this same executable; main sees --client and hands over to runSaleClient.
    process_->start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--client")} + arguments);
    process_->waitForStarted();
}

SaleClient::~SaleClient()
{
    if (process_->state() != QProcess::NotRunning) {
        // Closing stdin counts as stop in the child; the child is killed only if it has not ended
        // within 30 seconds.
        process_->closeWriteChannel();
        if (!process_->waitForFinished(30000)) {
            process_->kill();
            process_->waitForFinished();
        }
    }
}

QString SaleClient::nextLine()
{
    for (;;) {
        // A partial line stays in pending_ until its newline arrives.
        const qsizetype end = pending_.indexOf('\n');
        if (end >= 0) {
            const QString line = QString::fromUtf8(pending_.left(end));
            pending_.remove(0, end + 1);
            return line;
        }
        // Waits up to 120 seconds. An empty result means timeout or end of output, so the child's
        // empty lines cannot be told apart from it.
        if (process_->bytesAvailable() == 0 && !process_->waitForReadyRead(120000))
            return {};
        pending_ += process_->readAllStandardOutput();
    }
}

int SaleClient::waitReady()
{
    const QString line = nextLine();
    if (!line.startsWith(QLatin1String("ready ")))
        return 0;
    // "ready 1234" gives mid(6) = "1234", so 1234; 0 means no ready line came.
    return line.mid(6).toInt();
}

void SaleClient::say(const QByteArray &line)
{
    process_->write(line + '\n');
    // Blocks until written, so every client gets "go" before any output is read.
    process_->waitForBytesWritten();
}

bool SaleClient::readToDone(QStringList &lines)
{
    for (;;) {
        const QString line = nextLine();
        if (line.isEmpty())
            return false;
        if (line == QLatin1String("done"))
            break;
        lines << line;
    }
    process_->closeWriteChannel();
    process_->waitForFinished();
    // Succeeds only for a normal exit with code 0 after "done".
    return process_->exitStatus() == QProcess::NormalExit && process_->exitCode() == 0;
}

void SaleClient::kill()
{
    ::kill(pid_t(process_->processId()), SIGKILL);
    // SIGKILL lets the child close nothing, so its open transaction is left for the server to end.
    process_->waitForFinished();
}

// Drains stderr, so each call returns only output not read before.
QString SaleClient::errors() const { return QString::fromUtf8(process_->readAllStandardError()); }

} // namespace qv::test
