/*
 * Reads each big table of a local SQLite book once, straight through the engine handle. Its rows
 * are folded into sums per document, per warehouse and goods, and per partner, which the verdicts
 * then test. Document numbers and warehouse names become small ids through TextIds, so most sums
 * live in vectors indexed by id via slot. Movement differences go into shares_, grouped into runs
 * of one document. Headers of every kind are read first because lines and settlements look up
 * headerOf. readBaseline takes openings off the same sums, and any add or subtract that overflows
 * sets overflow_.
 */
#include "maintenance/bookreader.h"

#include "db/database.h"
#include "db/schema.h"
#include "maintenance/bookledgers.h"

#include <algorithm>

namespace qv {

namespace bookread {

BookReader::BookReader(sqlite3 *handle, bool baseline, const std::function<void(const QString &)> &pass)
    : handle_(handle), baseline_(baseline), pass_(pass)
{
    // Room for the ledger's own value beside the keys.
    maxKeys_ = size_t(std::clamp<qint64>(qint64(EngineRows::boundValuesAllowed(handle)) - 16, 0, qint64(MostKeys)));
    for (const DocKindDef &d : docKinds()) {
        Kind k;
        k.def = &d;
        // A line table carrying several sides of a kind is listed once; readLines then finds every
        // side it carries.
        for (const LineSide &side : d.sides)
            if (!k.lineTables.contains(side.table))
                k.lineTables << side.table;
        kinds_.push_back(std::move(k));
    }
}

BookReading BookReader::run()
{
    for (Kind &k : kinds_)
        readHeaders(k);
    // Sized after the headers and before the first addShare from readLines, readMovements or
    // readBaseline.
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
    // Openings are read only when the book has a QBaseline table.
    if (baseline_)
        readBaseline();
    if (pass_)
        pass_(QStringLiteral("汇总核对"));
    BookReading reading = verdicts();
    if (pass_)
        pass_(QString());
    return reading;
}

void BookReader::readHeaders(Kind &k)
{
    const DocKindDef &d = *k.def;
    announce(d.header);
    // Column positions matter: 0 is the number and 1 the deleted flag. The optional theYC, UID and
    // warehouse columns follow, with their positions noted in preSaved, partner and wareKey.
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
        // Two sides may name the same warehouse column; it is selected once and both wareKey
        // entries point at it.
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
        // A header whose number is not text is not followed by this reading.
        if (!r.text(0, number))
            continue;
        Header h;
        h.document = documents_.id(number);
        h.live = !r.isYes(1);
        h.preSaved = preSaved >= 0 && r.isYes(preSaved);
        // Only the first two sides fit in Header::ware; a warehouse value that is not text leaves
        // -1.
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
        // With no partner column the partner counts as plain; otherwise a UID that is not a whole
        // number marks the header.
        h.plainPartner = partner < 0 || r.wholeNumber(partner, h.partner);
        // headerOf keeps the first header's index plus one, so 0 means none. A second header with
        // the same number only raises numberTwice, and lines are matched to the first.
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
void BookReader::addShare(const Share &share)
{
    // A new run opens whenever the document differs from the last share's. The same document met
    // again from another table therefore starts another run.
    if (runs_.empty() || runs_.back().document != share.document)
        runs_.push_back({share.document, shares_.size(), shares_.size()});
    shares_.push_back(share);
    ++runs_.back().end;
}

// Room for a share per movement and per line side at once: a million-line book fills it
// without copying it over as it grows.
void BookReader::reserveShares()
{
    qint64 rows = 0;
    const auto count = [&](const QString &table) {
        // MAX(ID) is taken as the row count; an empty table or a maximum that is not an integer
        // adds nothing.
        EngineRows r(handle_, QStringLiteral("SELECT MAX(ID) FROM %1").arg(table));
        if (r.next() && r.isInteger(0))
            rows += std::max<qint64>(0, r.integer(0));
    };
    count(QStringLiteral("SList"));
    for (const Kind &k : kinds_)
        for (const LineSide &side : k.def->sides)
            count(side.table);
    // Capped at 2^26 shares, so a huge MAX(ID) cannot reserve more than that.
    shares_.reserve(size_t(std::min<qint64>(rows, qint64(1) << 26)));
}

void BookReader::readLines(Kind &k, const QString &name)
{
    announce(name);
    const DocKindDef &d = *k.def;
    // Only the first line table's rows feed the amount and quantity sums set against the header
    // totals.
    const bool first = name == k.lineTables.first();
    std::vector<std::pair<int, int>> sides; // (side, sign) of the sides these lines move
    // At most two sides, matching Header::ware. A table carrying both sides of a kind yields two
    // shares per line.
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
        // Both key columns are read before the test; a number that is not text or a goods ID that
        // is not an integer drops the line.
        if (!r.integer(1, goods) || !plain)
            continue;
        const int doc = documents_.id(number);
        slot(k.hasLine, doc) = 1;
        const int header = valueAt(k.headerOf, doc);
        // Once any line of this table lacks a header of this kind, orphan stays true.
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
        // Deleted or pre-saved documents add no shares, so their movement record must net to zero
        // by itself.
        if (!h.live || h.preSaved)
            continue;
        for (const auto &[side, sign] : sides) {
            // What the movement record should hold for the line, taken off what it holds.
            qint64 share = 0;
            // The share is minus what the line posts. A side of sign +1 with count 5 gives -5, and
            // the matching SList row with ICount 5 adds +5, netting to 0.
            if (sign < 0)
                add(share, count);
            else
                subtract(share, count);
            addShare({doc, h.ware[side], goods, share});
        }
    }
}

void BookReader::readSettlements(Kind &k)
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
        // Settlements are summed by document even without a header, which is then marked as an
        // orphan.
        add(slot(k.settled, doc), r.money(amount));
        slot(k.settlementRows, doc) = 1;
        orphan = orphan || valueAt(k.headerOf, doc) == 0;
    }
}

// The movement record (SList): per document, and per warehouse and goods.
void BookReader::readMovements()
{
    announce(QStringLiteral("SList"));
    TableRows r(handle_, table(QStringLiteral("SList")),
                {QStringLiteral("theNum"), QStringLiteral("WName"), QStringLiteral("SID")});
    const int in = r.moneyColumn(QStringLiteral("ICount")), out = r.moneyColumn(QStringLiteral("OCount"));
    while (r.next()) {
        std::string_view number, ware;
        qint64 goods = 0;
        // The single & evaluates both text reads, so both views are filled before the test.
        const bool plain = r.text(0, number) & r.text(1, ware);
        if (!r.integer(2, goods) || !plain)
            continue;
        qint64 moved = r.money(in);
        subtract(moved, r.money(out));
        const int w = wares_.id(ware);
        // Every movement, with a document number or not, lowers the pair's stock balance;
        // readStock adds what UKC holds.
        subtract(stock_.at(w, goods).amount, moved);
        // Only movements with a document number become shares.
        if (!number.empty())
            addShare({documents_.id(number), w, goods, moved});
    }
}

// The money log (UList): per document.
void BookReader::readMoneyLog()
{
    announce(QStringLiteral("UList"));
    TableRows r(handle_, table(QStringLiteral("UList")), {QStringLiteral("theNum")});
    const int in = r.moneyColumn(QStringLiteral("theIn")), out = r.moneyColumn(QStringLiteral("theOut"));
    while (r.next()) {
        std::string_view number;
        if (!r.text(0, number))
            continue;
        // Nets in less out per document; readBaseline later takes document money openings off the
        // same slot.
        qint64 &balance = slot(moneyLog_, documents_.id(number));
        add(balance, r.money(in));
        subtract(balance, r.money(out));
    }
}

void BookReader::readStock()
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
        // Counts UKC rows per pair, so a warehouse and goods with more than one stock row can be
        // found.
        ++b.rows;
    }
}

// What each partner's row holds: receivable (theYS) and payable (theYF).
void BookReader::readPartners()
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

void BookReader::readBaseline()
{
    announce(QStringLiteral("QBaseline"));
    // Kinds are compared as UTF-8 bytes against the engine's text, so each constant is converted
    // once before the loop.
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
                // A document stock opening enters as a share of minus the opening, just as a
                // line's count does.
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
            // Matching the receivable text picks receivable_; the other kind that reaches here
            // picks payable_.
            PartnerBalance &b = (kind.size() == size_t(receivable.size()) &&
                                 kind == std::string_view(receivable.constData(), size_t(receivable.size())))
                                    ? receivable_.at(id)
                                    : payable_.at(id);
            subtract(b.amount, r.money(open));
            // Marks that the book records an opening for this partner; only marked partners are
            // checked.
            b.based = true;
        }
    }
}

} // namespace bookread

BookReading readBookOnce(Database &db, const std::function<void(const QString &)> &pass)
{
    // With no handle (a server book, or a different engine library) the reading is empty, and no
    // rule is named.
    sqlite3 *handle = EngineRows::handleOf(db);
    if (!handle)
        return {};
    try {
        bookread::BookReader reader(handle, hasTable(db, QStringLiteral("QBaseline")), pass);
        return reader.run();
    } catch (const DbError &) {
        // A table or column the reading expects is missing: the statements say what is wrong.
        return {};
    }
}

} // namespace qv
