#include "maintenance/bookscreen.h"

#include "db/database.h"
#include "db/schema.h"
#include "documents/dockinds.h"
#include "maintenance/bookledgers.h"
#include "maintenance/bookrows.h"

#include <algorithm>
#include <map>
#include <vector>

namespace qv {

namespace {

// The word that marks a document deleted (theDel) or pre-saved (theYC), as the engine holds it.
constexpr std::string_view Yes = "是";

// One table as read: whether every money value is a whole number, and every key what the
// rules take it for (text where text belongs, a whole number for a goods ID).
struct Table {
    QString name;
    bool read = false;
    bool whole = true;
    bool plainKeys = true;
    qint64 rows = 0;
    quint64 largest = 0; // the largest money value, without its sign
    bool sound() const { return read && whole && plainKeys; }
};

// Some key columns and every money column of a table, row by row, in the table's own order.
class TableRows {
public:
    TableRows(sqlite3 *handle, Table &table, const QStringList &keys) : table_(table), keyCount_(int(keys.size()))
    {
        QStringList columns = keys;
        if (const TableDef *def = findTable(table.name))
            for (const ColumnDef &c : def->columns)
                if (c.kind == ColumnKind::Money)
                    money_ << c.name;
        columns << money_;
        rows_ = std::make_unique<EngineRows>(
            handle, QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), table.name));
        values_.resize(size_t(money_.size()));
    }

    bool next()
    {
        if (!rows_->next()) {
            table_.read = true;
            return false;
        }
        ++table_.rows;
        for (int i = 0; i < int(values_.size()); ++i) {
            const bool whole = rows_->isInteger(keyCount_ + i);
            table_.whole = table_.whole && whole;
            const qint64 v = whole ? rows_->integer(keyCount_ + i) : 0;
            values_[size_t(i)] = v;
            table_.largest = std::max(table_.largest, v < 0 ? 0 - quint64(v) : quint64(v));
        }
        return true;
    }

    // The place of a money column among the table's, -1 when it has none of that name.
    int moneyColumn(const QString &name) const { return name.isEmpty() ? -1 : int(money_.indexOf(name)); }
    qint64 money(int column) const { return column < 0 ? 0 : values_[size_t(column)]; }

    // A text key; anything else leaves the table's keys to the statements.
    bool text(int key, std::string_view &out)
    {
        if (!rows_->isText(key))
            return table_.plainKeys = false;
        out = rows_->text(key);
        return true;
    }
    bool integer(int key, qint64 &out)
    {
        if (!rows_->isInteger(key))
            return table_.plainKeys = false;
        out = rows_->integer(key);
        return true;
    }
    // A whole number that only some rules take as a key: whether it is one, the table's keys
    // left as they are.
    bool wholeNumber(int key, qint64 &out) const
    {
        if (!rows_->isInteger(key))
            return false;
        out = rows_->integer(key);
        return true;
    }
    // The key holds the text "是" (a condition, not a key: any other value counts as no).
    bool isYes(int key) const { return rows_->isText(key) && rows_->text(key) == Yes; }

private:
    Table &table_;
    int keyCount_;
    QStringList money_;
    std::unique_ptr<EngineRows> rows_;
    std::vector<qint64> values_;
};

template <typename T> T &slot(std::vector<T> &v, int i)
{
    if (size_t(i) >= v.size())
        v.resize(size_t(i) + 1 + v.size() / 2);
    return v[size_t(i)];
}

template <typename T> T valueAt(const std::vector<T> &v, int i) { return size_t(i) < v.size() ? v[size_t(i)] : T{}; }

// A header row as the rules read it.
struct Header {
    int document = 0;
    bool live = true;     // not deleted
    bool preSaved = false; // held unposted
    int ware[2] = {-1, -1}; // the warehouse each side of its lines moves
    qint64 total = 0, quantity = 0, logged = 0, outstanding = 0, hj = 0, sj = 0;
    qint64 partner = 0, balanced = 0; // the partner (UID), and what moves its balance
    bool plainPartner = true;         // the UID is a whole number
};

// One document kind: its headers, and what its lines and settlement rows add up to per document.
struct Kind {
    const DocKindDef *def = nullptr;
    QStringList lineTables;
    std::vector<Header> headers;
    std::vector<int> headerOf; // by document: its first header row + 1, 0 without one
    bool numberTwice = false;
    std::vector<char> hasLine;            // by document: a line in one of the kind's line tables
    std::vector<qint64> amount, quantity; // by document: sums of its first line table
    std::vector<char> inFirst;            // by document: a line in its first line table
    std::vector<qint64> settled;          // by document: sum of its settlement rows
    std::vector<char> settlementRows;     // by document: any settlement row
};

// A share of one document's stock movement in a warehouse: what the movement record holds
// less what its lines and baseline say.
struct Share {
    int document;
    int ware;
    qint64 goods;
    qint64 amount;
};

// Shares side by side of one document: shares_[begin, end).
struct Run {
    int document;
    size_t begin, end;
};

// A stock row's balance: what UKC holds less its opening and its movements; and its rows.
struct StockBalance {
    qint64 amount = 0;
    int rows = 0;
};

// The balances per warehouse and goods. Goods IDs are small whole numbers: a row of balances
// per warehouse, indexed by the ID; any other ID goes into a map beside.
class StockBalances {
public:
    StockBalance &at(int ware, qint64 goods)
    {
        if (goods >= 0 && goods < Dense) {
            std::vector<StockBalance> &row = slot(rows_, ware);
            return slot(row, int(goods));
        }
        return others_[{ware, goods}];
    }
    // Calls f(goods ID, balance) for every balance.
    template <typename F> void forEach(const F &f) const
    {
        for (const std::vector<StockBalance> &row : rows_)
            for (size_t goods = 0; goods < row.size(); ++goods)
                f(qint64(goods), row[goods]);
        for (const auto &[key, b] : others_)
            f(key.second, b);
    }

private:
    static constexpr qint64 Dense = 1 << 20;
    std::vector<std::vector<StockBalance>> rows_;
    std::map<std::pair<int, qint64>, StockBalance> others_;
};

// A balance rule that breaks for more keys than this runs its statement over the whole book.
constexpr size_t MaxKeys = 500;

// A partner's balance: what SUnits holds less its opening and its documents; whether the
// book records an opening for it (only then is it checked).
struct PartnerBalance {
    qint64 amount = 0;
    bool based = false;
};

// Balances per partner ID: IDs are small whole numbers, indexed in a row; any other in a map.
class PartnerBalances {
public:
    PartnerBalance &at(qint64 id)
    {
        if (id >= 0 && id < Dense)
            return slot(dense_, int(id));
        return others_[id];
    }
    template <typename F> void forEach(const F &f) const
    {
        for (size_t id = 0; id < dense_.size(); ++id)
            f(qint64(id), dense_[id]);
        for (const auto &[id, b] : others_)
            f(id, b);
    }

private:
    static constexpr qint64 Dense = 1 << 22;
    std::vector<PartnerBalance> dense_;
    std::map<qint64, PartnerBalance> others_;
};

class Screen {
public:
    Screen(sqlite3 *handle, bool baseline, const std::function<void(const QString &)> &pass)
        : handle_(handle), baseline_(baseline), pass_(pass)
    {
        for (const DocKindDef &d : docKinds()) {
            Kind k;
            k.def = &d;
            for (const LineSide &side : d.sides)
                if (!k.lineTables.contains(side.table))
                    k.lineTables << side.table;
            kinds_.push_back(std::move(k));
        }
    }

    BookReading run()
    {
        for (Kind &k : kinds_)
            readHeaders(k);
        reserveShares();
        for (Kind &k : kinds_) {
            for (const QString &lines : k.lineTables)
                readLines(k, lines);
            if (!k.def->settlement.isEmpty())
                readSettlements(k);
        }
        readMovements();
        readMoneyLog();
        readStock();
        readPartners();
        if (baseline_)
            readBaseline();
        if (pass_)
            pass_(QStringLiteral("汇总核对"));
        BookReading reading = verdicts();
        if (pass_)
            pass_(QString());
        return reading;
    }

private:
    void announce(const QString &table)
    {
        if (pass_)
            pass_(QStringLiteral("读取 ") + table);
    }

    Table &table(const QString &name)
    {
        Table &t = tables_[name];
        t.name = name;
        return t;
    }

    void add(qint64 &to, qint64 v) { overflow_ = __builtin_add_overflow(to, v, &to) || overflow_; }
    void subtract(qint64 &to, qint64 v) { overflow_ = __builtin_sub_overflow(to, v, &to) || overflow_; }

    void readHeaders(Kind &k)
    {
        const DocKindDef &d = *k.def;
        announce(d.header);
        QStringList keys{QStringLiteral("theNum"), QStringLiteral("theDel")};
        int preSaved = -1;
        if (d.canPreSave) {
            preSaved = int(keys.size());
            keys << QStringLiteral("theYC");
        }
        int partner = -1;
        if (!d.balanceColumn.isEmpty()) {
            partner = int(keys.size());
            keys << QStringLiteral("UID");
        }
        std::vector<int> wareKey;
        for (const LineSide &side : d.sides) {
            if (!keys.contains(side.wareColumn))
                keys << side.wareColumn;
            wareKey.push_back(int(keys.indexOf(side.wareColumn)));
        }
        TableRows r(handle_, table(d.header), keys);
        const int total = r.moneyColumn(d.totalAmount);
        const int quantity = d.totalQuantity ? r.moneyColumn(QStringLiteral("theCount")) : -1;
        const int logged = r.moneyColumn(d.settledColumn), outstanding = r.moneyColumn(d.outstandingColumn);
        const int hj = r.moneyColumn(QStringLiteral("theHJ")), sj = r.moneyColumn(QStringLiteral("theSJ"));
        const int balanced = r.moneyColumn(d.balanceAmount);
        while (r.next()) {
            std::string_view number;
            if (!r.text(0, number))
                continue;
            Header h;
            h.document = documents_.id(number);
            h.live = !r.isYes(1);
            h.preSaved = preSaved >= 0 && r.isYes(preSaved);
            for (size_t i = 0; i < wareKey.size() && i < 2; ++i) {
                std::string_view ware;
                if (r.text(wareKey[i], ware))
                    h.ware[i] = wares_.id(ware);
            }
            h.total = r.money(total);
            h.quantity = r.money(quantity);
            h.logged = r.money(logged);
            h.outstanding = r.money(outstanding);
            h.hj = r.money(hj);
            h.sj = r.money(sj);
            h.balanced = r.money(balanced);
            h.plainPartner = partner < 0 || r.wholeNumber(partner, h.partner);
            int &first = slot(k.headerOf, h.document);
            if (first)
                k.numberTwice = true;
            else
                first = int(k.headers.size()) + 1;
            k.headers.push_back(h);
        }
    }

    // The shares come table by table, each table's rows of one document mostly side by side:
    // kept as they come, with the runs of one document.
    void addShare(const Share &share)
    {
        if (runs_.empty() || runs_.back().document != share.document)
            runs_.push_back({share.document, shares_.size(), shares_.size()});
        shares_.push_back(share);
        ++runs_.back().end;
    }

    // Room for a share per movement and per line side at once: a million-line book fills it
    // without copying it over as it grows.
    void reserveShares()
    {
        qint64 rows = 0;
        const auto count = [&](const QString &table) {
            EngineRows r(handle_, QStringLiteral("SELECT MAX(ID) FROM %1").arg(table));
            if (r.next() && r.isInteger(0))
                rows += std::max<qint64>(0, r.integer(0));
        };
        count(QStringLiteral("SList"));
        for (const Kind &k : kinds_)
            for (const LineSide &side : k.def->sides)
                count(side.table);
        shares_.reserve(size_t(std::min<qint64>(rows, qint64(1) << 26)));
    }

    void readLines(Kind &k, const QString &name)
    {
        announce(name);
        const DocKindDef &d = *k.def;
        const bool first = name == k.lineTables.first();
        std::vector<std::pair<int, int>> sides; // (side, sign) of the sides these lines move
        for (size_t i = 0; i < d.sides.size() && i < 2; ++i)
            if (d.sides[i].table == name)
                sides.emplace_back(int(i), d.sides[i].sign);
        TableRows r(handle_, table(name), {QStringLiteral("theNum"), QStringLiteral("SID")});
        const int quantity = r.moneyColumn(QStringLiteral("theCount")), amount = r.moneyColumn(QStringLiteral("theSum"));
        bool &orphan = orphans_[name];
        while (r.next()) {
            std::string_view number;
            qint64 goods = 0;
            const bool plain = r.text(0, number);
            if (!r.integer(1, goods) || !plain)
                continue;
            const int doc = documents_.id(number);
            slot(k.hasLine, doc) = 1;
            const int header = valueAt(k.headerOf, doc);
            orphan = orphan || header == 0;
            const qint64 count = r.money(quantity);
            if (first) {
                add(slot(k.amount, doc), r.money(amount));
                add(slot(k.quantity, doc), count);
                slot(k.inFirst, doc) = 1;
            }
            if (header == 0)
                continue;
            const Header &h = k.headers[size_t(header - 1)];
            if (!h.live || h.preSaved)
                continue;
            for (const auto &[side, sign] : sides) {
                // What the movement record should hold for the line, taken off what it holds.
                qint64 share = 0;
                if (sign < 0)
                    add(share, count);
                else
                    subtract(share, count);
                addShare({doc, h.ware[side], goods, share});
            }
        }
    }

    void readSettlements(Kind &k)
    {
        const QString &name = k.def->settlement;
        announce(name);
        TableRows r(handle_, table(name), {QStringLiteral("theNum")});
        const int amount = r.moneyColumn(QStringLiteral("theMoney"));
        bool &orphan = orphans_[name];
        while (r.next()) {
            std::string_view number;
            if (!r.text(0, number))
                continue;
            const int doc = documents_.id(number);
            add(slot(k.settled, doc), r.money(amount));
            slot(k.settlementRows, doc) = 1;
            orphan = orphan || valueAt(k.headerOf, doc) == 0;
        }
    }

    // The movement record (SList): per document, and per warehouse and goods.
    void readMovements()
    {
        announce(QStringLiteral("SList"));
        TableRows r(handle_, table(QStringLiteral("SList")),
                    {QStringLiteral("theNum"), QStringLiteral("WName"), QStringLiteral("SID")});
        const int in = r.moneyColumn(QStringLiteral("ICount")), out = r.moneyColumn(QStringLiteral("OCount"));
        while (r.next()) {
            std::string_view number, ware;
            qint64 goods = 0;
            const bool plain = r.text(0, number) & r.text(1, ware);
            if (!r.integer(2, goods) || !plain)
                continue;
            qint64 moved = r.money(in);
            subtract(moved, r.money(out));
            const int w = wares_.id(ware);
            subtract(stock_.at(w, goods).amount, moved);
            if (!number.empty())
                addShare({documents_.id(number), w, goods, moved});
        }
    }

    // The money log (UList): per document.
    void readMoneyLog()
    {
        announce(QStringLiteral("UList"));
        TableRows r(handle_, table(QStringLiteral("UList")), {QStringLiteral("theNum")});
        const int in = r.moneyColumn(QStringLiteral("theIn")), out = r.moneyColumn(QStringLiteral("theOut"));
        while (r.next()) {
            std::string_view number;
            if (!r.text(0, number))
                continue;
            qint64 &balance = slot(moneyLog_, documents_.id(number));
            add(balance, r.money(in));
            subtract(balance, r.money(out));
        }
    }

    void readStock()
    {
        announce(QStringLiteral("UKC"));
        TableRows r(handle_, table(QStringLiteral("UKC")), {QStringLiteral("WName"), QStringLiteral("SID")});
        const int count = r.moneyColumn(QStringLiteral("theCount"));
        while (r.next()) {
            std::string_view ware;
            qint64 goods = 0;
            const bool plain = r.text(0, ware);
            if (!r.integer(1, goods) || !plain)
                continue;
            StockBalance &b = stock_.at(wares_.id(ware), goods);
            add(b.amount, r.money(count));
            ++b.rows;
        }
    }

    // What each partner's row holds: receivable (theYS) and payable (theYF).
    void readPartners()
    {
        announce(QStringLiteral("SUnits"));
        TableRows r(handle_, table(QStringLiteral("SUnits")), {QStringLiteral("ID")});
        const int receivable = r.moneyColumn(QStringLiteral("theYS")), payable = r.moneyColumn(QStringLiteral("theYF"));
        while (r.next()) {
            qint64 id = 0;
            if (!r.integer(0, id))
                continue;
            add(receivable_.at(id).amount, r.money(receivable));
            add(payable_.at(id).amount, r.money(payable));
        }
    }

    void readBaseline()
    {
        announce(QStringLiteral("QBaseline"));
        const QByteArray stock = BaselineKind::Stock.toUtf8(), documentStock = BaselineKind::DocumentStock.toUtf8(),
                         documentMoney = BaselineKind::DocumentMoney.toUtf8(),
                         receivable = BaselineKind::Receivable.toUtf8(), payable = BaselineKind::Payable.toUtf8();
        TableRows r(handle_, table(QStringLiteral("QBaseline")),
                    {QStringLiteral("theKind"), QStringLiteral("theNum"), QStringLiteral("WName"), QStringLiteral("SID"),
                     QStringLiteral("UID")});
        const int open = r.moneyColumn(QStringLiteral("theOpen"));
        while (r.next()) {
            std::string_view kind, number, ware;
            qint64 goods = 0;
            if (!r.text(0, kind))
                continue;
            if (kind == std::string_view(stock.constData(), size_t(stock.size()))) {
                const bool plain = r.text(2, ware);
                if (r.integer(3, goods) && plain)
                    subtract(stock_.at(wares_.id(ware), goods).amount, r.money(open));
            } else if (kind == std::string_view(documentStock.constData(), size_t(documentStock.size()))) {
                const bool plain = r.text(1, number) & r.text(2, ware);
                if (r.integer(3, goods) && plain) {
                    qint64 share = 0;
                    subtract(share, r.money(open));
                    addShare({documents_.id(number), wares_.id(ware), goods, share});
                }
            } else if (kind == std::string_view(documentMoney.constData(), size_t(documentMoney.size()))) {
                if (r.text(1, number))
                    subtract(slot(moneyLog_, documents_.id(number)), r.money(open));
            } else if (kind == std::string_view(receivable.constData(), size_t(receivable.size())) ||
                       kind == std::string_view(payable.constData(), size_t(payable.size()))) {
                qint64 id = 0;
                if (!r.integer(4, id))
                    continue;
                PartnerBalance &b = (kind.size() == size_t(receivable.size()) &&
                                     kind == std::string_view(receivable.constData(), size_t(receivable.size())))
                                        ? receivable_.at(id)
                                        : payable_.at(id);
                subtract(b.amount, r.money(open));
                b.based = true;
            }
        }
    }

    // The documents whose shares do not add up to nothing per warehouse and goods: at most
    // MaxKeys + 1 of them (more say only that there are many).
    std::vector<int> unbalancedDocuments()
    {
        // The runs in document order (a counting sort: a document has a run or two per table).
        const int documents = documents_.size();
        std::vector<int> start(size_t(documents) + 1, 0);
        for (const Run &r : runs_)
            ++start[size_t(r.document) + 1];
        for (int i = 0; i < documents; ++i)
            start[size_t(i) + 1] += start[size_t(i)];
        std::vector<Run> byDocument(runs_.size());
        std::vector<int> at(start.begin(), start.end() - 1);
        for (const Run &r : runs_)
            byDocument[size_t(at[size_t(r.document)]++)] = r;
        const auto before = [](const Share &a, const Share &b) {
            return a.ware != b.ware ? a.ware < b.ware : a.goods < b.goods;
        };
        std::vector<int> out;
        std::vector<Share> one; // the shares of one document
        for (int d = 0; d < documents && out.size() <= MaxKeys; ++d) {
            one.clear();
            for (int r = start[size_t(d)]; r < start[size_t(d) + 1]; ++r)
                one.insert(one.end(), shares_.begin() + byDocument[size_t(r)].begin,
                           shares_.begin() + byDocument[size_t(r)].end);
            std::sort(one.begin(), one.end(), before);
            for (auto i = one.begin(); i != one.end();) {
                qint64 sum = 0;
                auto j = i;
                for (; j != one.end() && j->ware == i->ware && j->goods == i->goods; ++j)
                    add(sum, j->amount);
                if (sum != 0) {
                    out.push_back(d);
                    break;
                }
                i = j;
            }
        }
        return out;
    }

    QVariantList documentNumbers(const std::vector<int> &documents) const
    {
        QVariantList out;
        for (int d : documents) {
            const std::string_view text = documents_.text(d);
            out << QString::fromUtf8(text.data(), qsizetype(text.size()));
        }
        return out;
    }

    bool sound(const QString &name) const
    {
        const auto it = tables_.find(name);
        return it != tables_.end() && it->second.sound();
    }
    bool baselineSound() const { return !baseline_ || sound(QStringLiteral("QBaseline")); }

    BookReading verdicts()
    {
        // The engine stops a sum with an error when its running total leaves the whole numbers,
        // in whatever order it meets the rows: no rule whose sums might is worked out here.
        qint64 rows = 0;
        quint64 largest = 0;
        for (const auto &[name, t] : tables_) {
            rows += t.rows;
            largest = std::max(largest, t.largest);
        }
        overflow_ = overflow_ || (unsigned __int128)largest * quint64(rows) >= (unsigned __int128)1 << 62;
        BookReading reading;
        for (const auto &[name, t] : tables_)
            if (t.read && t.whole)
                reading.hold.insert({name, BookRuleText::NotWhole});
        ledgerVerdicts(reading);
        for (const Kind &k : kinds_)
            documentRulesThatHold(k, reading.hold);
        return reading;
    }

    // A balance rule over sound rows: it holds, or breaks for these keys only, or for too many
    // to name (then its statement runs over the whole book).
    void ledgerVerdict(BookReading &reading, const QString &kind, const QString &column, const QVariantList &keys) const
    {
        if (overflow_)
            return;
        const BookLedger &l = bookLedger(kind);
        if (keys.isEmpty())
            reading.hold.insert({l.table, l.finding});
        else if (size_t(keys.size()) <= MaxKeys)
            reading.only[{l.table, l.finding}] = {column, keys};
    }

    // A partner balance column: its row less its opening less what its live, posted documents
    // move it by, for every partner with a recorded opening.
    void partnerVerdict(BookReading &reading, const QString &kind, const QString &column, PartnerBalances &balances)
    {
        bool plain = sound(QStringLiteral("SUnits")) && baselineSound();
        for (const Kind &k : kinds_) {
            const DocKindDef &d = *k.def;
            if (d.balanceColumn != column)
                continue;
            plain = plain && sound(d.header);
            for (const Header &h : k.headers) {
                if (!h.live || h.preSaved)
                    continue;
                plain = plain && h.plainPartner;
                qint64 &amount = balances.at(h.partner).amount;
                if (d.balanceSign < 0)
                    add(amount, h.balanced);
                else
                    subtract(amount, h.balanced);
            }
        }
        if (!plain)
            return;
        QVariantList partners;
        balances.forEach([&](qint64 id, const PartnerBalance &b) {
            if (b.based && b.amount != 0 && size_t(partners.size()) <= MaxKeys)
                partners << id;
        });
        ledgerVerdict(reading, kind, QStringLiteral("UID"), partners);
    }

    void ledgerVerdicts(BookReading &reading)
    {
        // Stock of each warehouse and goods, and one stock row for each.
        QVariantList goods;
        bool oneRowEach = sound(QStringLiteral("UKC"));
        stock_.forEach([&](qint64 id, const StockBalance &b) {
            if (b.amount != 0 && size_t(goods.size()) <= MaxKeys && !goods.contains(id))
                goods << id;
            oneRowEach = oneRowEach && b.rows <= 1;
        });
        if (sound(QStringLiteral("SList")) && sound(QStringLiteral("UKC")) && baselineSound())
            ledgerVerdict(reading, BaselineKind::Stock, QStringLiteral("SID"), goods);
        if (oneRowEach)
            reading.hold.insert({QStringLiteral("UKC"), BookRuleText::DuplicateStock});

        partnerVerdict(reading, BaselineKind::Receivable, QStringLiteral("theYS"), receivable_);
        partnerVerdict(reading, BaselineKind::Payable, QStringLiteral("theYF"), payable_);

        // The movement record and the money log of each document.
        bool documentStock = sound(QStringLiteral("SList")) && baselineSound();
        bool documentMoney = sound(QStringLiteral("UList")) && baselineSound();
        for (Kind &k : kinds_) {
            const DocKindDef &d = *k.def;
            if (!d.sides.empty()) {
                documentStock = documentStock && sound(d.header) && !k.numberTwice;
                for (const QString &lines : k.lineTables)
                    documentStock = documentStock && sound(lines);
            }
            if (d.moneySign == 0)
                continue;
            documentMoney = documentMoney && sound(d.header);
            for (const Header &h : k.headers)
                if (h.live && !h.preSaved) {
                    qint64 &balance = slot(moneyLog_, h.document);
                    if (d.moneySign > 0)
                        subtract(balance, h.logged);
                    else
                        add(balance, h.logged);
                }
        }
        if (documentMoney) {
            std::vector<int> unbalanced;
            for (int d = 0; d < int(moneyLog_.size()) && unbalanced.size() <= MaxKeys; ++d)
                if (moneyLog_[size_t(d)] != 0)
                    unbalanced.push_back(d);
            ledgerVerdict(reading, BaselineKind::DocumentMoney, QStringLiteral("theNum"), documentNumbers(unbalanced));
        }
        if (documentStock) {
            const std::vector<int> unbalanced = unbalancedDocuments();
            ledgerVerdict(reading, BaselineKind::DocumentStock, QStringLiteral("theNum"), documentNumbers(unbalanced));
        }
    }

    void documentRulesThatHold(const Kind &k, std::set<BookRuleName> &hold) const
    {
        const DocKindDef &d = *k.def;
        if (!sound(d.header))
            return;
        const QString &h = d.header;
        if (!k.numberTwice)
            hold.insert({h, BookRuleText::DuplicateNumber});
        QStringList children = k.lineTables;
        if (!d.settlement.isEmpty())
            children << d.settlement;
        for (const QString &child : children)
            if (sound(child) && !orphans_.at(child))
                hold.insert({child, BookRuleText::NoHeader});
        bool linesSound = true;
        for (const QString &lines : k.lineTables)
            linesSound = linesSound && sound(lines);
        if (!k.lineTables.isEmpty() && linesSound &&
            std::all_of(k.headers.begin(), k.headers.end(),
                        [&](const Header &r) { return valueAt(k.hasLine, r.document) != 0; }))
            hold.insert({h, BookRuleText::NoLines});
        if (!d.totalAmount.isEmpty() && !k.lineTables.isEmpty() && sound(k.lineTables.first()) && !overflow_) {
            bool amounts = true, quantities = true;
            for (const Header &r : k.headers) {
                if (!valueAt(k.inFirst, r.document))
                    continue;
                amounts = amounts && r.total == k.amount[size_t(r.document)];
                quantities = quantities && r.quantity == k.quantity[size_t(r.document)];
            }
            if (amounts)
                hold.insert({h, BookRuleText::TotalAmount});
            if (d.totalQuantity && quantities)
                hold.insert({h, BookRuleText::TotalQuantity});
        }
        if (d.outstandingColumn.isEmpty())
            return;
        bool outstanding = true, settledNotNegative = true, outstandingNotNegative = true;
        for (const Header &r : k.headers) {
            qint64 due = 0;
            outstanding = outstanding && !__builtin_sub_overflow(r.hj, r.sj, &due) && r.outstanding == due;
            settledNotNegative = settledNotNegative && r.sj >= 0;
            outstandingNotNegative = outstandingNotNegative && r.outstanding >= 0;
        }
        if (outstanding)
            hold.insert({h, BookRuleText::Outstanding});
        if (settledNotNegative)
            hold.insert({h, BookRuleText::SettledNegative});
        if (outstandingNotNegative)
            hold.insert({h, BookRuleText::OutstandingNegative});
        if (!sound(d.settlement) || overflow_)
            return;
        bool settled = true, preSavedClear = true;
        for (const Header &r : k.headers) {
            // A pre-saved document keeps the amount typed with it on its header only.
            if (!r.preSaved)
                settled = settled && r.sj == valueAt(k.settled, r.document);
            preSavedClear = preSavedClear && !(r.preSaved && valueAt(k.settlementRows, r.document));
        }
        if (settled)
            hold.insert({h, BookRuleText::Settled});
        if (d.canPreSave && preSavedClear)
            hold.insert({d.settlement, BookRuleText::PreSavedSettled});
    }

    sqlite3 *handle_;
    bool baseline_;
    const std::function<void(const QString &)> &pass_;
    std::vector<Kind> kinds_;
    std::map<QString, Table> tables_;
    std::map<QString, bool> orphans_; // a row of the table has no header
    TextIds documents_, wares_;
    std::vector<Share> shares_;
    std::vector<Run> runs_;
    StockBalances stock_;
    PartnerBalances receivable_, payable_;
    std::vector<qint64> moneyLog_; // by document: the money log less what its headers and baseline say
    bool overflow_ = false;
};

} // namespace

BookReading readBookOnce(Database &db, const std::function<void(const QString &)> &pass)
{
    sqlite3 *handle = EngineRows::handleOf(db);
    if (!handle)
        return {};
    try {
        Screen screen(handle, hasTable(db, QStringLiteral("QBaseline")), pass);
        return screen.run();
    } catch (const DbError &) {
        // A table or column the reading expects is missing: the statements say what is wrong.
        return {};
    }
}

} // namespace qv
