#pragma once

// The single reading of the book check (maintenance/bookreading.h): what it keeps of the rows,
// and the reader. Only the reading's own files include this.

#include "documents/dockinds.h"
#include "maintenance/bookreading.h"
#include "maintenance/bookrows.h"

#include <QVariantList>
#include <functional>
#include <map>
#include <vector>

namespace qv::bookread {

// What is kept per document number (or partner, goods) lives at that number's place in a
// vector, grown as numbers come; a number past the end holds nothing yet.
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

// A balance rule that breaks for more keys than this (or than the engine lets a statement bind)
// runs its statement over the whole book.
constexpr size_t MostKeys = 5000;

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

// Reads the big tables once (bookreader.cpp) and says which rules hold (bookverdicts.cpp).
class BookReader {
public:
    BookReader(sqlite3 *handle, bool baseline, const std::function<void(const QString &)> &pass);
    BookReading run();

private:
    void announce(const QString &table)
    {
        if (pass_)
            pass_(QStringLiteral("读取 ") + table);
    }
    TableRead &table(const QString &name)
    {
        TableRead &t = tables_[name];
        t.name = name;
        return t;
    }
    void add(qint64 &to, qint64 v) { overflow_ = __builtin_add_overflow(to, v, &to) || overflow_; }
    void subtract(qint64 &to, qint64 v) { overflow_ = __builtin_sub_overflow(to, v, &to) || overflow_; }

    // The reading (bookreader.cpp)
    void readHeaders(Kind &k);
    void addShare(const Share &share);
    void reserveShares();
    void readLines(Kind &k, const QString &name);
    void readSettlements(Kind &k);
    void readMovements();
    void readMoneyLog();
    void readStock();
    void readPartners();
    void readBaseline();

    // The verdicts (bookverdicts.cpp)
    std::vector<int> unbalancedDocuments();
    QVariantList documentNumbers(const std::vector<int> &documents) const;
    bool sound(const QString &name) const;
    bool baselineSound() const { return !baseline_ || sound(QStringLiteral("QBaseline")); }
    BookReading verdicts();
    void ledgerVerdict(BookReading &reading, const QString &kind, const QString &column, const QVariantList &keys) const;
    void partnerVerdict(BookReading &reading, const QString &kind, const QString &column, PartnerBalances &balances);
    void ledgerVerdicts(BookReading &reading);
    void documentRulesThatHold(const Kind &k, std::set<BookRuleName> &hold) const;

    sqlite3 *handle_;
    bool baseline_;
    const std::function<void(const QString &)> &pass_;
    std::vector<Kind> kinds_;
    std::map<QString, TableRead> tables_;
    std::map<QString, bool> orphans_; // a row of the table has no header
    TextIds documents_, wares_;
    std::vector<Share> shares_;
    std::vector<Run> runs_;
    StockBalances stock_;
    PartnerBalances receivable_, payable_;
    std::vector<qint64> moneyLog_; // by document: the money log less what its headers and baseline say
    bool overflow_ = false;
    size_t maxKeys_ = MostKeys;
};

} // namespace qv::bookread
