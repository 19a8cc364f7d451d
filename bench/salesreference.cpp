/*
 * Turns a program trade document into a ReferenceSale of raw integers and UTF-8 strings, then
 * writes a sales issue straight through SQLite's C interface. referenceSale does all money
 * arithmetic up front: line amounts, totals, outstanding and the amount in words. SalesReference
 * prepares every statement once in Statements; save binds, steps and resets them in a fixed order:
 * existence and stock checks, the document number, the header, per line the line row, stock take,
 * movement and optional price, then receipt, partner balance and money flow. Any engine error or
 * failed check throws std::runtime_error, leaving the rollback to the transaction the caller
 * holds.
 */
#include "salesreference.h"

#include "common/money.h"
#include "text/numtochar.h"

#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>

namespace qv {

namespace {

std::string utf8(const QString &s) { return s.toStdString(); }

std::int64_t raw(const QString &text)
{
    // An empty optional means the text did not parse; that throws instead of binding a value.
    const std::optional<Money> m = Money::parseOrZero(text);
    if (!m)
        throw std::runtime_error("not a number: " + text.toStdString());
    return m->raw();
}

// One statement prepared once: bind, step, reset.
class Stmt {
public:
    Stmt(sqlite3 *db, const char *sql) : db_(db)
    {
        // SQLITE_PREPARE_PERSISTENT tells SQLite the statement is kept and reused many times.
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s_, nullptr) != SQLITE_OK)
            fail();
    }
    ~Stmt() { sqlite3_finalize(s_); }
    // at_ is pre-incremented because SQLite parameters count from 1, so a chain s(a)(b) fills
    // parameters 1 and 2 in order.
    Stmt &operator()(std::int64_t v) { check(sqlite3_bind_int64(s_, ++at_, v)); return *this; }
    Stmt &operator()(const std::string &v)
    {
        // SQLITE_STATIC makes SQLite keep the pointer without copying, so the string must stay
        // alive until the statement is stepped; the callers bind members of the sale or the local
        // number.
        check(sqlite3_bind_text(s_, ++at_, v.data(), int(v.size()), SQLITE_STATIC));
        return *this;
    }
    // Steps once: true with a row.
    bool step()
    {
        // Clearing the position first lets the next binding chain start again at parameter 1.
        at_ = 0;
        const int rc = sqlite3_step(s_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            fail();
        return false;
    }
    std::int64_t integer(int col) const { return sqlite3_column_int64(s_, col); }
    // Resetting keeps the bindings and readies the statement to run again.
    void reset() { sqlite3_reset(s_); }
    // A write: steps to its end.
    void run()
    {
        // A write yields no row, so step's result is ignored; errors already throw inside step.
        step();
        reset();
    }

private:
    void check(int rc)
    {
        if (rc != SQLITE_OK)
            fail();
    }
    [[noreturn]] void fail() { throw std::runtime_error(sqlite3_errmsg(db_)); }
    sqlite3 *db_;
    sqlite3_stmt *s_ = nullptr;
    int at_ = 0;
};

} // namespace

ReferenceSale referenceSale(const TradeDocument &doc, const Session &session)
{
    const TradeHeader &h = doc.header;
    ReferenceSale s;
    s.partner = h.partnerId;
    s.partnerName = utf8(h.partnerName);
    s.warehouse = utf8(h.warehouse);
    s.handler = utf8(h.handler);
    s.account = utf8(h.account);
    s.person = utf8(h.person);
    s.remark = utf8(h.remark);
    s.myDate = utf8(h.date.toString(QStringLiteral("yyyy-MM-dd")));
    s.workDate = utf8(session.WorkDate);
    s.dateCode = utf8(QDate::fromString(session.WorkDate, QStringLiteral("yyyy-MM-dd")).toString(QStringLiteral("yyMMdd")));
    s.user = utf8(session.CurUser);
    s.allowNegative = session.options.AllowNegative;
    s.autoSalesPrice = session.options.AutoSalesPrice;
    Money total, quantity;
    for (const TradeLine &l : doc.lines) {
        // Lines without goods are skipped and add nothing to the totals.
        if (l.goodsId == 0)
            continue;
        ReferenceSale::Line r;
        r.goods = l.goodsId;
        r.price = raw(l.price);
        r.quantity = raw(l.quantity);
        // The discount is parsed as money and divided by Scale to a whole percent, so a text of 95
        // binds as 95.
        r.discount = int(raw(l.discount) / Money::Scale);
        r.purchasePrice = raw(l.purchasePrice);
        r.amount = Money::lineAmount(Money::fromRaw(r.price), Money::fromRaw(r.quantity), r.discount).raw();
        r.remark = utf8(l.remark);
        total += Money::fromRaw(r.amount);
        quantity += Money::fromRaw(r.quantity);
        s.lines.push_back(r);
    }
    s.total = total.raw();
    s.totalQuantity = quantity.raw();
    s.received = raw(h.received);
    // For example a total of 100 with 10.5 received leaves 89.5 outstanding.
    s.outstanding = s.total - s.received;
    s.words = utf8(NumToChar(total));
    return s;
}

// Members initialise in declaration order, so db must stay declared before the statements that
// take it.
struct SalesReference::Statements {
    explicit Statements(sqlite3 *db) : db(db) {}
    sqlite3 *db;
    Stmt partner{db, "SELECT 1 FROM SUnits WHERE ID = ? AND theDel = '否'"};
    Stmt ware{db, "SELECT 1 FROM SWare WHERE theName = ?"};
    Stmt staff{db, "SELECT 1 FROM SStaff WHERE theName = ?"};
    Stmt account{db, "SELECT 1 FROM SAccount WHERE theName = ?"};
    Stmt stock{db, "SELECT theCount, theCB FROM UKC WHERE WName = ? AND SID = ?"};
    Stmt count{db, "SELECT theCount FROM QDayCount WHERE theTable = 'UXS' AND theDate = ?"};
    Stmt header{db, "INSERT INTO UXS (UID, theHJ, theSJ, theYS, AName, WName, UName, IName, Remark, theCount, theDX, "
                    "MName, myDate, theYC, theDate, theNum, theDel) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '否', "
                    "?, ?, '否')"};
    Stmt line{db, "INSERT INTO UXS_List (theNum, SID, thePrice, theCount, theSum, theJJ, Remark, theBH, theZK) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"};
    // The upsert adds the negative quantity; if the sum overflows SQLite yields a real, the WHERE
    // rejects the update, and save sees no change and throws.
    Stmt take{db, "INSERT INTO UKC (WName, SID, theCount) VALUES (?, ?, ?) ON CONFLICT (WName, SID) DO UPDATE SET "
                  "theCount = theCount + excluded.theCount WHERE typeof(theCount + excluded.theCount) = 'integer'"};
    Stmt movement{db, "INSERT INTO SList (theDate, theType, theNum, WName, SID, ICount, OCount, SPrice, WCount, UName) "
                      "VALUES (?, '销售出库', ?, ?, ?, 0, ?, ?, ?, ?)"};
    Stmt salesPrice{db, "UPDATE SShop SET theXS = ? WHERE ID = ?"};
    Stmt receipt{db, "INSERT INTO UXS_SK (theNum, theMoney, AName, theSKR, SKDate, Remark) VALUES (?, ?, ?, ?, ?, '')"};
    Stmt owed{db, "SELECT theYS FROM SUnits WHERE ID = ?"};
    Stmt balance{db, "UPDATE SUnits SET theYS = ? WHERE ID = ?"};
    Stmt flow{db, "INSERT INTO UList (theDate, theType, theNum, theIn, theOut, MName, UName, IName) "
                  "VALUES (?, '销售出库录入', ?, ?, 0, ?, ?, ?)"};
};

SalesReference::SalesReference(sqlite3 *db) : s_(std::make_unique<Statements>(db)) {}

SalesReference::~SalesReference() = default;

namespace {

// Resets after one step so the same lookup can run again; true when any row matched.
bool found(Stmt &q)
{
    const bool row = q.step();
    q.reset();
    return row;
}

void require(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(what);
}

} // namespace

std::string SalesReference::save(const ReferenceSale &sale)
{
    Statements &s = *s_;
    // The checks' reads, in the save's order.
    require(found(s.partner(sale.partner)), "no partner");
    require(found(s.ware(sale.warehouse)), "no warehouse");
    require(found(s.staff(sale.handler)), "no handler");
    // Each pair's stock row, read once (the sampled documents carry each goods once): by the
    // stock check, else when its line is written.
    struct Pair {
        bool exists = false;
        std::int64_t count = 0, cost = 0;
    };
    // A default Pair means no stock row, counted as zero stock, so with the check on any positive
    // quantity on it fails.
    std::vector<Pair> pairs(sale.lines.size());
    const auto read = [&](size_t i) {
        if (s.stock(sale.warehouse)(sale.lines[i].goods).step())
            pairs[i] = {true, s.stock.integer(0), s.stock.integer(1)};
        s.stock.reset();
    };
    // With negative stock allowed, each stock row is read instead just before its line is written.
    if (!sale.allowNegative) {
        for (size_t i = 0; i < sale.lines.size(); ++i) {
            read(i);
            require(pairs[i].count >= sale.lines[i].quantity, "short of stock");
        }
    }
    require(found(s.account(sale.account)), "no account");
    require(found(s.staff(sale.person)), "no payee");

    // The number: the documents of the business date so far (the count the book keeps), plus one.
    const std::int64_t n = (s.count(sale.workDate).step() ? s.count.integer(0) : 0) + 1;
    s.count.reset();
    char number[64];
    // A count of 6 gives n 7 and the suffix -0007; past 9999 the field simply widens.
    std::snprintf(number, sizeof number, "XS%s-%04lld", sale.dateCode.c_str(), static_cast<long long>(n));
    const std::string num = number;

    s.header(sale.partner)(sale.total)(sale.received)(sale.outstanding)(sale.account)(sale.warehouse)(sale.handler)(
         sale.user)(sale.remark)(sale.totalQuantity)(sale.words)(sale.partnerName)(sale.myDate)(sale.workDate)(num)
        .run();
    std::int64_t sequence = 0;
    for (size_t i = 0; i < sale.lines.size(); ++i) {
        const ReferenceSale::Line &l = sale.lines[i];
        if (sale.allowNegative)
            read(i);
        // The stock row's cost when one exists, else the line's own purchase price.
        const std::int64_t cost = pairs[i].exists ? pairs[i].cost : l.purchasePrice;
        s.line(num)(l.goods)(l.price)(l.quantity)(l.amount)(cost)(l.remark)(++sequence)(std::int64_t(l.discount)).run();
        std::int64_t after = 0;
        // The stock left after this line, from the count read earlier, goes into the movement row.
        require(!__builtin_sub_overflow(pairs[i].count, l.quantity, &after), "stock out of range");
        s.take(sale.warehouse)(l.goods)(-l.quantity).run();
        // Zero changes means the upsert's WHERE refused an overflowing sum.
        require(sqlite3_changes(s.db) == 1, "stock out of range");
        s.movement(sale.workDate)(num)(sale.warehouse)(l.goods)(l.quantity)(l.price)(after)(sale.user).run();
        if (sale.autoSalesPrice)
            s.salesPrice(l.price)(l.goods).run();
    }
    if (sale.received != 0)
        s.receipt(num)(sale.received)(sale.account)(sale.person)(sale.workDate).run();
    // The partner's owed amount is read, raised by the outstanding part with an overflow check,
    // and written back.
    if (sale.outstanding != 0) {
        require(s.owed(sale.partner).step(), "no partner");
        std::int64_t balance = 0;
        const bool overflow = __builtin_add_overflow(s.owed.integer(0), sale.outstanding, &balance);
        s.owed.reset();
        require(!overflow, "balance out of range");
        s.balance(balance)(sale.partner).run();
    }
    // The money flow row follows the balance update, matching the order of the program's save.
    if (sale.received != 0)
        s.flow(sale.workDate)(num)(sale.received)(sale.account)(sale.person)(sale.user).run();
    return num;
}

} // namespace qv
