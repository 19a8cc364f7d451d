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
    Sent(PGconn *conn, const char *sql, const std::vector<std::string> &values, int *roundTrips)
    {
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
    int rows() const { return PQntuples(r_); }
    std::string text(int row, int col) const { return PQgetvalue(r_, row, col); }
    std::int64_t integer(int row, int col) const { return std::stoll(PQgetvalue(r_, row, col)); }
    bool null(int row, int col) const { return PQgetisnull(r_, row, col); }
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
        for (int c = 0; c < 5; ++c)
            require(checks.text(0, c) == "t", "a name that leads nowhere");
        const std::int64_t n = (checks.null(0, 5) ? 0 : checks.integer(0, 5)) + 1;

        // Every line's stock row in one reading.
        const std::string goods = integers(sale.lines, [](const auto &l) { return l.goods; });
        Sent stock(conn_, "SELECT SID, theCount, theCB FROM UKC WHERE WName = $1 AND SID = ANY ($2::bigint[])",
                   {sale.warehouse, goods}, roundTrips);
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
        std::snprintf(buffer, sizeof buffer, "XS%s-%04lld", sale.dateCode.c_str(), static_cast<long long>(n));
        const std::string num = buffer;
        Sent header(conn_,
                    "INSERT INTO UXS (UID, theHJ, theSJ, theYS, AName, WName, UName, IName, Remark, theCount, theDX, "
                    "MName, myDate, theYC, theDate, theNum, theDel) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, "
                    "$11, $12, $13, '否', $14, $15, '否')",
                    {number(sale.partner), number(sale.total), number(sale.received), number(sale.outstanding),
                     sale.account, sale.warehouse, sale.handler, sale.user, sale.remark, number(sale.totalQuantity),
                     sale.words, sale.partnerName, sale.myDate, sale.workDate, num},
                    roundTrips);

        std::string costList = "{";
        for (size_t i = 0; i < costs.size(); ++i)
            costList += (i ? "," : "") + std::to_string(costs[i]);
        costList += "}";
        const std::string prices = integers(sale.lines, [](const auto &l) { return l.price; });
        const std::string quantities = integers(sale.lines, [](const auto &l) { return l.quantity; });
        Sent lines(conn_,
                   "INSERT INTO UXS_List (theNum, SID, thePrice, theCount, theSum, theJJ, Remark, theBH, theZK) "
                   "SELECT $1, g, p, q, s, c, r, n, z FROM unnest($2::bigint[], $3::bigint[], $4::bigint[], "
                   "$5::bigint[], $6::bigint[], $7::text[], $8::int[]) WITH ORDINALITY AS v(g, p, q, s, c, r, z, n) "
                   "ORDER BY n",
                   {num, goods, prices, quantities, integers(sale.lines, [](const auto &l) { return l.amount; }),
                    costList, texts(sale.lines), integers(sale.lines, [](const auto &l) { return l.discount; })},
                   roundTrips);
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
        require(moved.changed() == std::int64_t(sale.lines.size()), "stock not moved");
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
        if (sale.outstanding != 0)
            Sent(conn_, "UPDATE SUnits SET theYS = theYS + $1 WHERE ID = $2",
                 {number(sale.outstanding), number(sale.partner)}, roundTrips);
        Sent commit(conn_, "COMMIT", {}, roundTrips);
        return num;
    } catch (...) {
        PQclear(PQexec(conn_, "ROLLBACK"));
        throw;
    }
}

} // namespace qv
