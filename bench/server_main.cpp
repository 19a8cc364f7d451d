// The 99-line sales issue saved and committed on a server book beside the same sale on a file
// book, in one run over the same generated store; then several programs saving such sales on
// the server book at once. Prints its figures; run it against a throwaway cluster:
//   tests/server/on-server.sh build/bench/qorvan_server_bench [options]
// Options: --server URL (default $QORVAN_TEST_SERVER), --goods N, --partners N, --documents N,
// --lines N, --days N (the generated store), --saves N (per book, in turns), --clients N,
// --client-saves N (each).
#include "serversalesreference.h"
#include "synthstore.h"
#include "tradesample.h"

#include "app/appsetup.h"
#include "app/login.h"
#include "app/store.h"
#include "db/database.h"
#include "maintenance/bookcheck.h"
#include "trade/tradesave.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <libpq-fe.h>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

using namespace qv;

namespace {

constexpr int Lines = 99;

struct Options {
    QString server;
    StoreSize size{.goods = 3000, .partners = 300, .warehouses = 3, .documents = 4000, .lines = 40000, .days = 60,
                   .lastDaySales = 100};
    int saves = 40, clients = 4, clientSaves = 40;
};

QString bookAddress(const QString &server)
{
    const QString option = QStringLiteral("options=-csearch_path%3Dqv_bench");
    return server + (server.contains(u'?') ? u'&' : u'?') + option;
}

double cpuSeconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Processor time a server process has used so far, from /proc (its own user may differ).
double processSeconds(int pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = f.readAll();
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// A logged-in book with the sale to save and, for every goods on it, stock for many saves.
struct Book {
    std::unique_ptr<Database> db;
    Session session;
    TradeDocument sale;
};

Book prepare(Database db, bool topUp)
{
    Book b;
    b.db = std::make_unique<Database>(std::move(db));
    const Result<Session> s = login(*b.db, QStringLiteral("系统管理员"), QString(), synthLastDay());
    if (!s)
        throw DbError(QStringLiteral("cannot log in: ") + s.refusal().message);
    b.session = *s;
    b.session.options = FindDept(*b.db);
    b.session.options.AllowNegative = false; // the stock check runs on every line
    const QString warehouse = busiestWarehouse(*b.db);
    b.sale = sampleTradeDocument(*b.db, b.session, warehouse, QStringLiteral("供应商"), true, Lines);
    if (b.sale.lines.size() != size_t(Lines) || b.sale.header.partnerId == 0)
        throw DbError(QStringLiteral("the store has too few stocked goods or no customer"));
    if (topUp) {
        // A purchase of the sale's goods, as the shop would make it, so that every save finds stock.
        TradeDocument purchase = sampleTradeDocument(*b.db, b.session, warehouse, QStringLiteral("客户"), false, 1);
        purchase.lines = b.sale.lines;
        for (TradeLine &l : purchase.lines) {
            l.quantity = QStringLiteral("2000");
            l.price = l.purchasePrice;
        }
        purchase.header.received = QStringLiteral("0");
        const Result<TradeSaved> r = savePurchaseReceipt(*b.db, b.session, purchase);
        if (!r)
            throw DbError(QStringLiteral("top-up refused: ") + r.refusal().message);
    }
    return b;
}

// Seconds for one save and its commit; throws when the save is refused.
double timedSave(Book &b)
{
    QElapsedTimer t;
    t.start();
    const Result<TradeSaved> r = saveSalesIssue(*b.db, b.session, b.sale);
    const double s = double(t.nsecsElapsed()) * 1e-9;
    if (!r)
        throw DbError(QStringLiteral("sale refused: ") + r.refusal().message);
    return s;
}

// What one save sends the server, read from libpq's trace of the connection.
struct Traffic {
    int roundTrips = 0; // Sync (a prepared statement run) and Query (a statement sent as text)
    int parses = 0, executes = 0;
};

Traffic traceOneSave(Book &b)
{
    QTemporaryDir dir;
    const QByteArray path = (dir.path() + QStringLiteral("/trace")).toLocal8Bit();
    FILE *f = std::fopen(path.constData(), "w");
    auto *conn = static_cast<PGconn *>(b.db->serverHandle());
    PQtrace(conn, f);
    PQsetTraceFlags(conn, PQTRACE_SUPPRESS_TIMESTAMPS);
    timedSave(b);
    PQuntrace(conn);
    std::fclose(f);
    if (qEnvironmentVariableIsSet("QORVAN_BENCH_KEEP_TRACE"))
        QFile::copy(QString::fromLocal8Bit(path), qEnvironmentVariable("QORVAN_BENCH_KEEP_TRACE"));
    Traffic t;
    QFile in(QString::fromLocal8Bit(path));
    in.open(QIODevice::ReadOnly);
    while (!in.atEnd()) {
        const QList<QByteArray> w = in.readLine().split('\t');
        if (w.value(0) != "F")
            continue;
        // Qt's driver prepares with PREPARE and runs with EXECUTE, each sent as a text query.
        const QByteArray &message = w.value(2);
        const QByteArray text = w.value(3).trimmed();
        t.roundTrips += message == "Sync" || message == "Query";
        t.parses += message == "Parse" || text.startsWith("\"PREPARE");
        t.executes += message == "Execute" || text.startsWith("\"EXECUTE");
    }
    return t;
}

// One of several programs saving at once: logs in, says "ready", waits for "go", saves: as the
// program does, or (`way` "set" or "pipelined") as the references do.
int runClient(const QString &address, int saves, const QString &way)
{
    try {
        Book b = prepare(Database::openServer(ServerAddress{address}), false);
        const ReferenceSale sale = referenceSale(b.sale, b.session);
        ServerSalesReference reference(static_cast<PGconn *>(b.db->serverHandle()));
        std::printf("ready\n");
        std::fflush(stdout);
        std::string go;
        if (!std::getline(std::cin, go))
            return 0;
        for (int i = 0; i < saves; ++i) {
            if (way == QLatin1String("set"))
                reference.save(sale);
            else if (way == QLatin1String("pipelined"))
                reference.saveLineByLine(sale, true);
            else
                timedSave(b);
        }
        std::printf("done\n");
        std::fflush(stdout);
        return 0;
    } catch (const DbError &e) {
        std::fprintf(stderr, "client: %s\n", e.message().toUtf8().constData());
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "client: %s\n", e.what());
        return 1;
    }
}

// Saves per second of `clients` programs saving `saves` sales each at once.
double severalAtOnce(const QString &address, int clients, int saves, const QString &way)
{
    std::vector<std::unique_ptr<QProcess>> ps;
    const QStringList args{QStringLiteral("--client"), address, QString::number(saves), way};
    for (int i = 0; i < clients; ++i) {
        ps.push_back(std::make_unique<QProcess>());
        ps.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        ps.back()->start(QCoreApplication::applicationFilePath(), args);
    }
    for (auto &p : ps)
        if (!p->waitForReadyRead(600000) || !p->readLine().startsWith("ready"))
            throw DbError(QStringLiteral("a client did not start"));
    QElapsedTimer t;
    t.start();
    for (auto &p : ps)
        p->write("go\n");
    for (auto &p : ps) {
        p->waitForFinished(600000);
        if (p->exitCode() != 0 || !p->readAll().contains("done"))
            throw DbError(QStringLiteral("a client failed"));
    }
    return double(clients) * saves / (double(t.nsecsElapsed()) * 1e-9);
}

int run(const Options &o)
{
    std::printf("store: %d goods, %d partners, %d warehouses, %d documents, about %d lines, %d days\n",
                o.size.goods, o.size.partners, o.size.warehouses, o.size.documents, o.size.lines, o.size.days);
    QElapsedTimer made;
    made.start();
    QTemporaryDir dir;
    if (const QString e = initDataFolder(dir.path()); !e.isEmpty())
        throw DbError(e);
    Database fileDb = Database::openExisting(dir.path() + QStringLiteral("/Data/db.edb"));
    generateStore(fileDb, o.size);
    std::printf("file book generated in %.1f s\n", double(made.restart()) / 1e3);

    {
        Database admin = Database::connectServerForTests({o.server});
        admin.exec(QStringLiteral("DROP SCHEMA IF EXISTS qv_bench CASCADE"));
        admin.exec(QStringLiteral("CREATE SCHEMA qv_bench"));
    }
    const QString address = bookAddress(o.server);
    if (const QString e = initServerBook({address}); !e.isEmpty())
        throw DbError(e);
    Database serverDb = Database::openServer({address});
    generateStore(serverDb, o.size);
    serverDb.exec(QStringLiteral("ANALYZE"));
    std::printf("server book generated in %.1f s\n", double(made.restart()) / 1e3);

    Book file = prepare(std::move(fileDb), true);
    Book server = prepare(std::move(serverDb), true);
    if (file.sale.header.received != server.sale.header.received)
        std::printf("note: the two books sampled different sales (%s, %s)\n", qPrintable(file.sale.header.received),
                    qPrintable(server.sale.header.received));
    const int backend = server.db->scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();

    // Warm: every statement prepared once on each connection.
    timedSave(file);
    timedSave(server);
    std::vector<double> onFile, onServer;
    double clientCpu = 0, backendCpu = 0;
    for (int i = 0; i < o.saves; ++i) {
        onFile.push_back(timedSave(file));
        const double cpu0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID), be0 = processSeconds(backend);
        onServer.push_back(timedSave(server));
        clientCpu += cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
        backendCpu += processSeconds(backend) - be0;
    }
    const double f = median(onFile) * 1e3, s = median(onServer) * 1e3;
    std::printf("\n99-line sales issue, save and commit (median of %d, in turns):\n", o.saves);
    std::printf("  file book     %8.2f ms  (%.1f saves/s)\n", f, 1e3 / f);
    std::printf("  server book   %8.2f ms  (%.1f saves/s)   server / file = %.2f (goal <= 2)\n", s, 1e3 / s, s / f);
    std::printf("  on the server: this program's processor %.2f ms, the server process's %.2f ms per save\n",
                clientCpu / o.saves * 1e3, backendCpu / o.saves * 1e3);

    const Traffic t = traceOneSave(server);
    std::printf("  one save sends %d round trips (%d of them prepared statements run, %d prepared now): "
                "%.3f ms of the save each\n",
                t.roundTrips, t.executes, t.parses, s / std::max(1, t.roundTrips));
    // A round trip alone: the least one statement can cost.
    {
        Database &db = *server.db;
        QSqlQuery &q = db.cached(QStringLiteral("SELECT ?"));
        std::vector<double> trips;
        for (int i = 0; i < 2000; ++i) {
            QElapsedTimer rt;
            rt.start();
            db.run(q, {i});
            q.next();
            trips.push_back(double(rt.nsecsElapsed()) * 1e-6);
        }
        q.finish();
        std::printf("  a bare round trip (prepared SELECT ?): %.3f ms median\n", median(trips));
    }

    // The same rows as a handful of set-based statements: what the save could cost.
    const ReferenceSale sale = referenceSale(server.sale, server.session);
    ServerSalesReference reference(static_cast<PGconn *>(server.db->serverHandle()));
    int referenceTrips = 0;
    reference.save(sale, &referenceTrips);
    std::vector<double> setBased;
    for (int i = 0; i < o.saves; ++i) {
        QElapsedTimer rt;
        rt.start();
        reference.save(sale);
        setBased.push_back(double(rt.nsecsElapsed()) * 1e-6);
    }
    const double r = median(setBased);
    std::printf("  the same rows in %d set-based statements (libpq): %.2f ms  (%.1f saves/s), / file = %.2f\n",
                referenceTrips, r, 1e3 / r, r / f);
    // The program's own statements through libpq's protocol, one at a time and pipelined.
    for (const bool pipelined : {false, true}) {
        int trips = 0;
        reference.saveLineByLine(sale, pipelined, &trips);
        std::vector<double> times;
        for (int i = 0; i < o.saves; ++i) {
            QElapsedTimer rt;
            rt.start();
            reference.saveLineByLine(sale, pipelined);
            times.push_back(double(rt.nsecsElapsed()) * 1e-6);
        }
        const double m = median(times);
        std::printf("  the program's statements through libpq, %s: %d round trips, %.2f ms  (%.1f saves/s), "
                    "/ file = %.2f\n",
                    pipelined ? "pipelined" : "one at a time", trips, m, 1e3 / m, m / f);
    }

    std::printf("\n%d programs saving 99-line sales at once on the server, saves/s in all (goal >= 80):\n", o.clients);
    for (const auto &[way, words] : {std::pair{"program", "the program's save"}, std::pair{"set", "set-based statements"},
                                     std::pair{"pipelined", "its statements pipelined"}})
        std::printf("  %-26s %6.1f\n", words, severalAtOnce(address, o.clients, o.clientSaves, QString::fromLatin1(way)));

    // Every row written above is a whole sale: the book must still be sound.
    const BookCheck check = checkBook(*server.db);
    std::printf("\nbook check of the server book: %s\n", qPrintable(summaryLine(check)));
    return check.sound() ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.value(1) == QLatin1String("--client"))
        return runClient(a.value(2), a.value(3).toInt(), a.value(4));
    Options o;
    o.server = qEnvironmentVariable("QORVAN_TEST_SERVER");
    const std::map<QString, int *> numbers{
        {QStringLiteral("--goods"), &o.size.goods},       {QStringLiteral("--partners"), &o.size.partners},
        {QStringLiteral("--documents"), &o.size.documents}, {QStringLiteral("--lines"), &o.size.lines},
        {QStringLiteral("--days"), &o.size.days},         {QStringLiteral("--saves"), &o.saves},
        {QStringLiteral("--clients"), &o.clients},        {QStringLiteral("--client-saves"), &o.clientSaves}};
    for (int i = 1; i + 1 < a.size(); i += 2) {
        if (a[i] == QLatin1String("--server"))
            o.server = a[i + 1];
        else if (auto it = numbers.find(a[i]); it != numbers.end())
            *it->second = a[i + 1].toInt();
        else {
            std::fprintf(stderr, "unknown option %s\n", qPrintable(a[i]));
            return 2;
        }
    }
    if (o.server.isEmpty()) {
        std::fprintf(stderr, "no server: give --server URL or run through tests/server/on-server.sh\n");
        return 2;
    }
    try {
        return run(o);
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
