/*
 * Saves one sales issue on a PostgreSQL server through libpq in two ways, each inside a
 * transaction opened together with an advisory transaction lock. save sends set-based statements:
 * per-line values are packed into array literals and unpacked on the server with unnest, so the
 * number of statements does not grow with the lines. saveLineByLine prepares per-row statements
 * once per object and sends them through Sender, one round trip each or queued in pipeline mode
 * and read at two syncs. Both check the names, read the stock, number the sale from the day's
 * count, then write the header, lines, stock movements and money rows and commit. Any exception
 * sends ROLLBACK and is rethrown.
 */
#include "serversalesreference.h"

#include "db/database.h"

#include <cstdio>
#include <libpq-fe.h>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace qv {

namespace {

// One statement sent with its values as text (arrays in the server's array syntax).
class Sent {
public:
    // Each Sent is one round trip, counted in `roundTrips` when given. Values go as text; with
    // none, PQexec is used so a string such as "BEGIN; SELECT ..." can hold several statements.
    // The result is owned and freed in the destructor, and copying is deleted so it is never
    // cleared twice. On a failed status the result is cleared before throwing, because the
    // destructor does not run for a constructor that throws.
    Sent(PGconn *conn, const char *sql, const std::vector<std::string> &values, int *roundTrips)
    {
        // The pointers point into the strings of `values`, which stay alive for the whole call.
        std::vector<const char *> v;
        for (const std::string &s : values)
            v.push_back(s.c_str());
        // Without values it goes as a plain query, which may hold several statements.
        r_ = values.empty() ? PQexec(conn, sql)
                            : PQexecParams(conn, sql, int(v.size()), nullptr, v.data(), nullptr, nullptr, 0);
        if (roundTrips)
            ++*roundTrips;
        const ExecStatusType st = PQresultStatus(r_);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
            const std::string why = PQerrorMessage(conn);
            PQclear(r_);
            throw std::runtime_error(why);
        }
    }
    ~Sent() { PQclear(r_); }
    Sent(const Sent &) = delete;
    Sent &operator=(const Sent &) = delete;
    // NULL fields read as empty text, so null() is checked before integer() where a column can be
    // NULL.
    int rows() const { return PQntuples(r_); }
    std::string text(int row, int col) const { return PQgetvalue(r_, row, col); }
    std::int64_t integer(int row, int col) const { return std::stoll(PQgetvalue(r_, row, col)); }
    bool null(int row, int col) const { return PQgetisnull(r_, row, col); }
    // PQcmdTuples gives the affected row count as text, for example "3" after an INSERT of three
    // rows.
    std::int64_t changed() const { return std::stoll(PQcmdTuples(r_)); }

private:
    PGresult *r_ = nullptr;
};

std::string number(std::int64_t v) { return std::to_string(v); }

// {1,2,3}
template <typename Get> std::string integers(const std::vector<ReferenceSale::Line> &lines, Get get)
{
    std::string out = "{";
    for (size_t i = 0; i < lines.size(); ++i)
        out += (i ? "," : "") + std::to_string(get(lines[i]));
    return out + "}";
}

// {"a","b"}, with quotes and backslashes escaped
std::string texts(const std::vector<ReferenceSale::Line> &lines)
{
    std::string out = "{";
    for (size_t i = 0; i < lines.size(); ++i) {
        out += i ? ",\"" : "\"";
        for (const char c : lines[i].remark) {
            if (c == '"' || c == '\\')
                out += '\\';
            out += c;
        }
        out += '"';
    }
    return out + "}";
}

void require(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(what);
}

} // namespace

ServerSalesReference::ServerSalesReference(PGconn *conn) : conn_(conn) {}

std::string ServerSalesReference::save(const ReferenceSale &sale, int *roundTrips)
{
    // The advisory lock is transaction-scoped: it is released at COMMIT or ROLLBACK, and other
    // sessions asking for the same key wait until then.
    const std::string lock = "BEGIN; SELECT pg_advisory_xact_lock(" + std::to_string(ApplicationId) + ")";
    Sent begin(conn_, lock.c_str(), {}, roundTrips);
    try {
        // The checks' reads and the day's count of sales, at once.
        Sent checks(conn_,
                    "SELECT EXISTS (SELECT 1 FROM SUnits WHERE ID = $1 AND theDel = '否'), "
                    "EXISTS (SELECT 1 FROM SWare WHERE theName = $2), EXISTS (SELECT 1 FROM SStaff WHERE theName = $3), "
                    "EXISTS (SELECT 1 FROM SAccount WHERE theName = $4), EXISTS (SELECT 1 FROM SStaff WHERE theName = $5), "
                    "(SELECT theCount FROM QDayCount WHERE theTable = 'UXS' AND theDate = $6)",
                    {number(sale.partner), sale.warehouse, sale.handler, sale.account, sale.person, sale.workDate},
                    roundTrips);
        // Columns 0 to 4 are the EXISTS results, which read "t" when true in text format. Column 5
        // is the day's count, which is NULL when the day has no row yet.
        for (int c = 0; c < 5; ++c)
            require(checks.text(0, c) == "t", "a name that leads nowhere");
        // A stored count of 41 gives 42, and a day with no row gives 1.
        const std::int64_t n = (checks.null(0, 5) ? 0 : checks.integer(0, 5)) + 1;

        // Every line's stock row in one reading.
        const std::string goods = integers(sale.lines, [](const auto &l) { return l.goods; });
        Sent stock(conn_, "SELECT SID, theCount, theCB FROM UKC WHERE WName = $1 AND SID = ANY ($2::bigint[])",
                   {sale.warehouse, goods}, roundTrips);
        // Maps SID to (theCount, theCB). If goods appear on two lines, both lines are checked
        // against the same held count separately.
        std::unordered_map<std::int64_t, std::pair<std::int64_t, std::int64_t>> held;
        for (int r = 0; r < stock.rows(); ++r)
            held[stock.integer(r, 0)] = {stock.integer(r, 1), stock.integer(r, 2)};
        std::vector<std::int64_t> costs;
        for (const ReferenceSale::Line &l : sale.lines) {
            const auto it = held.find(l.goods);
            require(it != held.end(), "goods without a stock row");
            require(sale.allowNegative || it->second.first >= l.quantity, "short of stock");
            costs.push_back(it->second.second);
        }

        char buffer[64];
        // The number is "XS", dateCode, '-' and n padded to four digits: n = 42 gives "-0042",
        // while 12345 keeps all five digits.
        std::snprintf(buffer, sizeof buffer, "XS%s-%04lld", sale.dateCode.c_str(), static_cast<long long>(n));
        const std::string num = buffer;
        // $13 is myDate, $14 is workDate stored as theDate and $15 is the number; theYC and theDel
        // are literals.
        Sent header(conn_,
                    "INSERT INTO UXS (UID, theHJ, theSJ, theYS, AName, WName, UName, IName, Remark, theCount, theDX, "
                    "MName, myDate, theYC, theDate, theNum, theDel) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, "
                    "$11, $12, $13, '否', $14, $15, '否')",
                    {number(sale.partner), number(sale.total), number(sale.received), number(sale.outstanding),
                     sale.account, sale.warehouse, sale.handler, sale.user, sale.remark, number(sale.totalQuantity),
                     sale.words, sale.partnerName, sale.myDate, sale.workDate, num},
                    roundTrips);

        // Built from `costs`, which follows sale.lines order, so the cost of element i belongs to
        // line i.
        std::string costList = "{";
        for (size_t i = 0; i < costs.size(); ++i)
            costList += (i ? "," : "") + std::to_string(costs[i]);
        costList += "}";
        const std::string prices = integers(sale.lines, [](const auto &l) { return l.price; });
        const std::string quantities = integers(sale.lines, [](const auto &l) { return l.quantity; });
        // WITH ORDINALITY adds n, the 1-based position in the arrays. It is stored as theBH, and
        // ORDER BY n inserts in line order. The alias order g, p, q, s, c, r, z, n follows $2 to
        // $8 and then the ordinality.
        Sent lines(conn_,
                   "INSERT INTO UXS_List (theNum, SID, thePrice, theCount, theSum, theJJ, Remark, theBH, theZK) "
                   "SELECT $1, g, p, q, s, c, r, n, z FROM unnest($2::bigint[], $3::bigint[], $4::bigint[], "
                   "$5::bigint[], $6::bigint[], $7::text[], $8::int[]) WITH ORDINALITY AS v(g, p, q, s, c, r, z, n) "
                   "ORDER BY n",
                   {num, goods, prices, quantities, integers(sale.lines, [](const auto &l) { return l.amount; }),
                    costList, texts(sale.lines), integers(sale.lines, [](const auto &l) { return l.discount; })},
                   roundTrips);
        // One inserted row per line is required, or the whole save rolls back.
        require(lines.changed() == std::int64_t(sale.lines.size()), "lines not written");

        // The stock taken and the movements with the stock each leaves, in one statement.
        Sent moved(conn_,
                   "WITH v AS (SELECT * FROM unnest($3::bigint[], $4::bigint[], $5::bigint[]) WITH ORDINALITY "
                   "AS v(g, q, p, n)), "
                   "taken AS (UPDATE UKC K SET theCount = K.theCount - v.q FROM v WHERE K.WName = $2 AND K.SID = v.g "
                   "RETURNING K.SID, K.theCount) "
                   "INSERT INTO SList (theDate, theType, theNum, WName, SID, ICount, OCount, SPrice, WCount, UName) "
                   "SELECT $1, '销售出库', $6, $2, v.g, 0, v.q, v.p, taken.theCount, $7 FROM v "
                   "JOIN taken ON taken.SID = v.g ORDER BY v.n",
                   {sale.workDate, sale.warehouse, goods, quantities, prices, num, sale.user}, roundTrips);
        // One movement row per line is required.
        require(moved.changed() == std::int64_t(sale.lines.size()), "stock not moved");
        // A temporary Sent: its result is cleared at the end of the statement.
        if (sale.autoSalesPrice)
            Sent(conn_,
                 "UPDATE SShop S SET theXS = v.p FROM unnest($1::bigint[], $2::bigint[]) AS v(g, p) WHERE S.ID = v.g",
                 {goods, prices}, roundTrips);

        // The money: receipt and money log, the balance by what is left owing.
        if (sale.received != 0)
            Sent(conn_,
                 "WITH r AS (INSERT INTO UXS_SK (theNum, theMoney, AName, theSKR, SKDate, Remark) "
                 "VALUES ($1, $2, $3, $4, $5, '')) "
                 "INSERT INTO UList (theDate, theType, theNum, theIn, theOut, MName, UName, IName) "
                 "VALUES ($5, '销售出库录入', $1, $2, 0, $3, $4, $6)",
                 {num, number(sale.received), sale.account, sale.person, sale.workDate, sale.user}, roundTrips);
        // The amount still owed is added to the partner's theYS.
        if (sale.outstanding != 0)
            Sent(conn_, "UPDATE SUnits SET theYS = theYS + $1 WHERE ID = $2",
                 {number(sale.outstanding), number(sale.partner)}, roundTrips);
        // If COMMIT itself fails, the catch below still sends ROLLBACK.
        Sent commit(conn_, "COMMIT", {}, roundTrips);
        return num;
    } catch (...) {
        // The ROLLBACK result is cleared without a check, so the original exception is the one
        // rethrown.
        PQclear(PQexec(conn_, "ROLLBACK"));
        throw;
    }
}

} // namespace qv

namespace qv {

namespace {

// The program's statements of a sales issue save, as the server takes them.
const std::vector<std::pair<const char *, const char *>> &lineStatements()
{
    // Built once on the first call. The names are the prepared-statement names, which live in the
    // server session of the connection they were prepared on.
    static const std::vector<std::pair<const char *, const char *>> s{
        {"qvref_partner", "SELECT 1 FROM SUnits WHERE ID = $1 AND theDel = '否'"},
        {"qvref_ware", "SELECT 1 FROM SWare WHERE theName = $1"},
        {"qvref_staff", "SELECT 1 FROM SStaff WHERE theName = $1"},
        {"qvref_account", "SELECT 1 FROM SAccount WHERE theName = $1"},
        {"qvref_stock", "SELECT theCount, theCB FROM UKC WHERE WName = $1 AND SID = $2"},
        {"qvref_count", "SELECT theCount FROM QDayCount WHERE theTable = 'UXS' AND theDate = $1"},
        {"qvref_header", "INSERT INTO UXS (UID, theHJ, theSJ, theYS, AName, WName, UName, IName, Remark, theCount, "
                         "theDX, MName, myDate, theYC, theDate, theNum, theDel) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, "
                         "$9, $10, $11, $12, $13, '否', $14, $15, '否')"},
        {"qvref_line", "INSERT INTO UXS_List (theNum, SID, thePrice, theCount, theSum, theJJ, Remark, theBH, theZK) "
                       "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9)"},
        {"qvref_take", "UPDATE UKC SET theCount = theCount - $3 WHERE WName = $1 AND SID = $2"},
        {"qvref_movement", "INSERT INTO SList (theDate, theType, theNum, WName, SID, ICount, OCount, SPrice, WCount, "
                           "UName) VALUES ($1, '销售出库', $2, $3, $4, 0, $5, $6, $7, $8)"},
        {"qvref_price", "UPDATE SShop SET theXS = $1 WHERE ID = $2"},
        {"qvref_receipt", "INSERT INTO UXS_SK (theNum, theMoney, AName, theSKR, SKDate, Remark) "
                          "VALUES ($1, $2, $3, $4, $5, '')"},
        {"qvref_balance", "UPDATE SUnits SET theYS = theYS + $1 WHERE ID = $2"},
        {"qvref_flow", "INSERT INTO UList (theDate, theType, theNum, theIn, theOut, MName, UName, IName) "
                       "VALUES ($1, '销售出库录入', $2, $3, 0, $4, $5, $6)"},
    };
    return s;
}

// Statements sent one at a time, or queued in a pipeline and read at each sync.
class Sender {
public:
    Sender(PGconn *conn, bool pipelined, int *roundTrips) : conn_(conn), pipelined_(pipelined), trips_(roundTrips)
    {
        // Pipeline mode is entered for the Sender's whole lifetime, and the Sender throws if libpq
        // refuses it.
        if (pipelined_ && PQenterPipelineMode(conn_) != 1)
            throw std::runtime_error("no pipeline mode");
    }
    ~Sender()
    {
        // Leaving pipeline mode succeeds only when nothing is pending. After an exception with
        // statements queued, a sync is sent and results are drained until the sync's own result,
        // then the exit is tried again. Only null results count toward the limit of 1000.
        if (!pipelined_ || PQexitPipelineMode(conn_) == 1)
            return;
        // Left half-way (an error): end what was queued and read it away.
        PQpipelineSync(conn_);
        for (int nothing = 0; nothing < 1000;) {
            PGresult *r = PQgetResult(conn_);
            if (!r) {
                ++nothing;
                continue;
            }
            const bool end = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
            PQclear(r);
            if (end && PQexitPipelineMode(conn_) == 1)
                return;
        }
    }
    // Sends the statement; `out` (may be null) receives its result: at once, or at the next sync.
    void run(const char *name, const std::vector<std::string> &values, std::vector<std::string> *out = nullptr)
    {
        std::vector<const char *> v;
        for (const std::string &s : values)
            v.push_back(s.c_str());
        // Unpipelined, each statement is one round trip, and a failure throws at once.
        if (!pipelined_) {
            PGresult *r = PQexecPrepared(conn_, name, int(v.size()), v.data(), nullptr, nullptr, 0);
            if (trips_)
                ++*trips_;
            take(r, out);
            return;
        }
        // Queued only. The `out` pointer is kept in send order, because results come back in that
        // order; it must stay valid until the next sync.
        if (PQsendQueryPrepared(conn_, name, int(v.size()), v.data(), nullptr, nullptr, 0) != 1)
            throw std::runtime_error(PQerrorMessage(conn_));
        waiting_.push_back(out);
    }
    // Pipeline: sends what is queued and reads every result.
    void sync()
    {
        if (!pipelined_)
            return;
        // One round trip covers everything queued. Each statement's result is followed by a null.
        // After a failure, later statements come back aborted and also fail in take, but only the
        // first message is kept and thrown, after every result has been read.
        if (PQpipelineSync(conn_) != 1)
            throw std::runtime_error(PQerrorMessage(conn_));
        if (trips_)
            ++*trips_;
        std::string failed;
        for (std::vector<std::string> *out : waiting_) {
            PGresult *r = PQgetResult(conn_);
            try {
                take(r, out);
            } catch (const std::runtime_error &e) {
                if (failed.empty())
                    failed = e.what();
            }
            PQclear(PQgetResult(conn_)); // the null that ends each statement's results
        }
        waiting_.clear();
        PGresult *end = PQgetResult(conn_); // the sync's own result
        PQclear(end);
        if (!failed.empty())
            throw std::runtime_error(failed);
    }

private:
    // Fills `out` with the first row's columns, with NULL as empty text; a result without rows
    // leaves `out` empty, which the caller reads as not found. A stock row gives, for example,
    // {"30","120"}. PQresultStatus of a null result is a fatal error, hence the "no result"
    // message.
    static void take(PGresult *r, std::vector<std::string> *out)
    {
        const ExecStatusType st = PQresultStatus(r);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
            const std::string why = r ? PQresultErrorMessage(r) : "no result";
            PQclear(r);
            throw std::runtime_error(why);
        }
        if (out) {
            out->clear();
            for (int c = 0; PQntuples(r) > 0 && c < PQnfields(r); ++c)
                out->push_back(PQgetisnull(r, 0, c) ? std::string() : PQgetvalue(r, 0, c));
        }
        PQclear(r);
    }
    PGconn *conn_;
    bool pipelined_;
    int *trips_;
    // Outputs still waiting for the next sync, in send order.
    std::vector<std::vector<std::string> *> waiting_;
};

} // namespace

std::string ServerSalesReference::saveLineByLine(const ReferenceSale &sale, bool pipelined, int *roundTrips)
{
    // Prepares every statement on the first call only; prepared_ is set only after all of them
    // succeed.
    if (!prepared_) {
        for (const auto &[name, sql] : lineStatements()) {
            PGresult *r = PQprepare(conn_, name, sql, 0, nullptr);
            const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
            PQclear(r);
            if (!ok)
                throw std::runtime_error(PQerrorMessage(conn_));
        }
        prepared_ = true;
    }
    const std::string lock = "BEGIN; SELECT pg_advisory_xact_lock(" + std::to_string(ApplicationId) + ")";
    Sent begin(conn_, lock.c_str(), {}, roundTrips);
    try {
        std::string num;
        {
            // Scoped so pipeline mode has ended before COMMIT or ROLLBACK goes through PQexec,
            // which libpq does not allow in pipeline mode. On an exception, the destructor drains
            // the queue first.
            Sender send(conn_, pipelined, roundTrips);
            // The checks and every line's stock row: read before anything is written.
            std::vector<std::vector<std::string>> found(5), stock(sale.lines.size());
            std::vector<std::string> count;
            send.run("qvref_partner", {number(sale.partner)}, &found[0]);
            send.run("qvref_ware", {sale.warehouse}, &found[1]);
            send.run("qvref_staff", {sale.handler}, &found[2]);
            for (size_t i = 0; i < sale.lines.size(); ++i)
                send.run("qvref_stock", {sale.warehouse, number(sale.lines[i].goods)}, &stock[i]);
            send.run("qvref_account", {sale.account}, &found[3]);
            send.run("qvref_staff", {sale.person}, &found[4]);
            send.run("qvref_count", {sale.workDate}, &count);
            // The first sync: the checks, the stock and the count must be read before the number
            // and the costs can be written.
            send.sync();
            for (const auto &f : found)
                require(!f.empty(), "a name that leads nowhere");
            for (size_t i = 0; i < sale.lines.size(); ++i) {
                require(stock[i].size() == 2, "goods without a stock row");
                require(sale.allowNegative || std::stoll(stock[i][0]) >= sale.lines[i].quantity, "short of stock");
            }
            // An empty `count` means the day has no row; an empty count[0] means the count is
            // NULL. Both start numbering at 1.
            const std::int64_t n = (count.empty() || count[0].empty() ? 0 : std::stoll(count[0])) + 1;
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "XS%s-%04lld", sale.dateCode.c_str(), static_cast<long long>(n));
            num = buffer;

            send.run("qvref_header", {number(sale.partner), number(sale.total), number(sale.received),
                                      number(sale.outstanding), sale.account, sale.warehouse, sale.handler, sale.user,
                                      sale.remark, number(sale.totalQuantity), sale.words, sale.partnerName,
                                      sale.myDate, sale.workDate, num});
            for (size_t i = 0; i < sale.lines.size(); ++i) {
                const ReferenceSale::Line &l = sale.lines[i];
                send.run("qvref_line", {num, number(l.goods), number(l.price), number(l.quantity), number(l.amount),
                                        stock[i][1], l.remark, number(std::int64_t(i) + 1), number(l.discount)});
                send.run("qvref_take", {sale.warehouse, number(l.goods), number(l.quantity)});
                send.run("qvref_movement", {sale.workDate, num, sale.warehouse, number(l.goods), number(l.quantity),
                                            number(l.price), number(std::stoll(stock[i][0]) - l.quantity), sale.user});
                if (sale.autoSalesPrice)
                    send.run("qvref_price", {number(l.price), number(l.goods)});
            }
            if (sale.received != 0) {
                send.run("qvref_receipt", {num, number(sale.received), sale.account, sale.person, sale.workDate});
                send.run("qvref_flow", {sale.workDate, num, number(sale.received), sale.account, sale.person, sale.user});
            }
            if (sale.outstanding != 0)
                send.run("qvref_balance", {number(sale.outstanding), number(sale.partner)});
            // Pipelined, all writes go in this single round trip, so the save costs 4 in all:
            // begin, two syncs and commit. Unpipelined, 3 lines with both money parts and no price
            // updates cost 24.
            send.sync();
        }
        Sent commit(conn_, "COMMIT", {}, roundTrips);
        return num;
    } catch (...) {
        PQclear(PQexec(conn_, "ROLLBACK"));
        throw;
    }
}

} // namespace qv
