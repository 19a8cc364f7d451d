/*
 * Judges which book rules hold over the rows already read. verdicts() first sets overflow_ from
 * the table sizes. It then marks whole tables and hands off to ledgerVerdicts and
 * documentRulesThatHold, which record rules in reading.hold and per-key exceptions in
 * reading.only. A balance rule is judged only when every table it draws on is sound and overflow_
 * is clear. ledgerVerdict then says the rule holds, names up to maxKeys_ breaking keys, or records
 * nothing when more break. ledgerVerdicts changes receivable_, payable_ and moneyLog_ in place as
 * it sums.
 */
#include "maintenance/bookreader.h"

#include "maintenance/bookledgers.h"

#include <algorithm>

namespace qv::bookread {

// The documents whose shares do not add up to nothing per warehouse and goods: at most
// maxKeys_ + 1 of them (more say only that there are many).
std::vector<int> BookReader::unbalancedDocuments()
{
    // The runs in document order (a counting sort: a document has a run or two per table).
    const int documents = documents_.size();
    // start[d + 1] first counts the runs of document d; the prefix sum below turns start[d] into
    // the index of d's first run. For runs of documents 1, 0, 1 the counts are [0, 1, 2] and start
    // becomes [0, 1, 3].
    std::vector<int> start(size_t(documents) + 1, 0);
    for (const Run &r : runs_)
        ++start[size_t(r.document) + 1];
    for (int i = 0; i < documents; ++i)
        start[size_t(i) + 1] += start[size_t(i)];
    std::vector<Run> byDocument(runs_.size());
    // A write cursor per document, beginning at start[d]; runs of one document keep their order in
    // runs_.
    std::vector<int> at(start.begin(), start.end() - 1);
    for (const Run &r : runs_)
        byDocument[size_t(at[size_t(r.document)]++)] = r;
    const auto before = [](const Share &a, const Share &b) {
        return a.ware != b.ware ? a.ware < b.ware : a.goods < b.goods;
    };
    std::vector<int> out;
    std::vector<Share> one; // the shares of one document
    // The scan stops once out holds maxKeys_ + 1 documents, which is enough for ledgerVerdict to
    // treat the rule as breaking for too many to name.
    for (int d = 0; d < documents && out.size() <= maxKeys_; ++d) {
        one.clear();
        for (int r = start[size_t(d)]; r < start[size_t(d) + 1]; ++r)
            one.insert(one.end(), shares_.begin() + byDocument[size_t(r)].begin,
                       shares_.begin() + byDocument[size_t(r)].end);
        // Sorting by warehouse and then goods puts equal keys side by side, so a single pass sums
        // each group.
        std::sort(one.begin(), one.end(), before);
        for (auto i = one.begin(); i != one.end();) {
            qint64 sum = 0;
            auto j = i;
            // j runs to the end of the group that starts at i; i = j below then moves on to the
            // next group.
            for (; j != one.end() && j->ware == i->ware && j->goods == i->goods; ++j)
                add(sum, j->amount);
            // One non-zero group is enough to mark the document, so the rest of its groups are
            // skipped.
            if (sum != 0) {
                out.push_back(d);
                break;
            }
            i = j;
        }
    }
    return out;
}

// Turns document indexes into their number texts, in the order given, to serve as the keys named
// by a broken rule.
QVariantList BookReader::documentNumbers(const std::vector<int> &documents) const
{
    QVariantList out;
    for (int d : documents) {
        const std::string_view text = documents_.text(d);
        out << QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    return out;
}

// A name missing from tables_ counts as not sound.
bool BookReader::sound(const QString &name) const
{
    const auto it = tables_.find(name);
    return it != tables_.end() && it->second.sound();
}

BookReading BookReader::verdicts()
{
    // The engine stops a sum with an error when its running total leaves the whole numbers,
    // in whatever order it meets the rows: no rule whose sums might is worked out here.
    qint64 rows = 0;
    // The largest value times the total row count bounds any running sum. The product is taken in
    // 128 bits so it cannot wrap itself. For example, largest 2^31 with 2^31 rows reaches 2^62 and
    // sets overflow_.
    quint64 largest = 0;
    for (const auto &[name, t] : tables_) {
        rows += t.rows;
        largest = std::max(largest, t.largest);
    }
    // overflow_ is only ever raised here, never cleared, so once set it stays set for later
    // readings too.
    overflow_ = overflow_ || (unsigned __int128)largest * quint64(rows) >= (unsigned __int128)1 << 62;
    BookReading reading;
    // Each table that was read and is marked whole adds the NotWhole rule to hold.
    for (const auto &[name, t] : tables_)
        if (t.read && t.whole)
            reading.hold.insert({name, BookRuleText::NotWhole});
    // Both steps read overflow_, so they must come after it is set above.
    ledgerVerdicts(reading);
    for (const Kind &k : kinds_)
        documentRulesThatHold(k, reading.hold);
    return reading;
}

// A balance rule over sound rows: it holds, or breaks for these keys only, or for too many
// to name (then its statement runs over the whole book).
void BookReader::ledgerVerdict(BookReading &reading, const QString &kind, const QString &column, const QVariantList &keys) const
{
    // With overflow possible no verdict is recorded: the rule neither holds nor names keys.
    if (overflow_)
        return;
    const BookLedger &l = bookLedger(kind);
    // No keys means the rule holds; up to maxKeys_ keys are named; more than that records nothing.
    // With maxKeys_ 20, twenty keys are named and twenty-one leave the rule unjudged.
    if (keys.isEmpty())
        reading.hold.insert({l.table, l.finding});
    else if (size_t(keys.size()) <= maxKeys_)
        reading.only[{l.table, l.finding}] = {column, keys};
}

// A partner balance column: its row less its opening less what its live, posted documents
// move it by, for every partner with a recorded opening.
void BookReader::partnerVerdict(BookReading &reading, const QString &kind, const QString &column, PartnerBalances &balances)
{
    // plain stays true only if SUnits and the baseline are sound, the header of every matching
    // kind is sound, and every counted header has plainPartner set.
    bool plain = sound(QStringLiteral("SUnits")) && baselineSound();
    for (const Kind &k : kinds_) {
        const DocKindDef &d = *k.def;
        if (d.balanceColumn != column)
            continue;
        plain = plain && sound(d.header);
        for (const Header &h : k.headers) {
            // Dead and pre-saved headers neither move the balance nor affect plain.
            if (!h.live || h.preSaved)
                continue;
            plain = plain && h.plainPartner;
            qint64 &amount = balances.at(h.partner).amount;
            // A negative balanceSign adds the document's amount back and any other sign takes it
            // off, so a partner whose documents explain its column ends at zero.
            if (d.balanceSign < 0)
                add(amount, h.balanced);
            else
                subtract(amount, h.balanced);
        }
    }
    // The amounts have been adjusted already, but no verdict is given unless every source is
    // plain.
    if (!plain)
        return;
    QVariantList partners;
    balances.forEach([&](qint64 id, const PartnerBalance &b) {
        // Only partners with a recorded opening are counted, and collection stops after maxKeys_ +
        // 1 ids.
        if (b.based && b.amount != 0 && size_t(partners.size()) <= maxKeys_)
            partners << id;
    });
    ledgerVerdict(reading, kind, QStringLiteral("UID"), partners);
}

void BookReader::ledgerVerdicts(BookReading &reading)
{
    // Stock of each warehouse and goods, and one stock row for each.
    std::set<qint64> offGoods;
    // oneRowEach starts from UKC being sound and turns false as soon as any warehouse and goods
    // pair has more than one stock row.
    bool oneRowEach = sound(QStringLiteral("UKC"));
    stock_.forEach([&](qint64 id, const StockBalance &b) {
        // A std::set keeps the ids sorted and unique; it stops growing at maxKeys_ + 1.
        if (b.amount != 0 && offGoods.size() <= maxKeys_)
            offGoods.insert(id);
        oneRowEach = oneRowEach && b.rows <= 1;
    });
    QVariantList goods;
    for (qint64 id : offGoods)
        goods << id;
    // The stock verdict needs SList, UKC and the baseline all sound.
    if (sound(QStringLiteral("SList")) && sound(QStringLiteral("UKC")) && baselineSound())
        ledgerVerdict(reading, BaselineKind::Stock, QStringLiteral("SID"), goods);
    if (oneRowEach)
        reading.hold.insert({QStringLiteral("UKC"), BookRuleText::DuplicateStock});

    // Receivable is judged first, then payable, each against its own balances.
    partnerVerdict(reading, BaselineKind::Receivable, QStringLiteral("theYS"), receivable_);
    partnerVerdict(reading, BaselineKind::Payable, QStringLiteral("theYF"), payable_);

    // The movement record and the money log of each document.
    bool documentStock = sound(QStringLiteral("SList")) && baselineSound();
    bool documentMoney = sound(QStringLiteral("UList")) && baselineSound();
    for (Kind &k : kinds_) {
        const DocKindDef &d = *k.def;
        // Only kinds that move stock bear on the stock rule. A repeated document number or an
        // unsound header or line table rules the stock verdict out.
        if (!d.sides.empty()) {
            documentStock = documentStock && sound(d.header) && !k.numberTwice;
            for (const QString &lines : k.lineTables)
                documentStock = documentStock && sound(lines);
        }
        // Kinds that log no money are skipped for the money rule.
        if (d.moneySign == 0)
            continue;
        documentMoney = documentMoney && sound(d.header);
        for (const Header &h : k.headers)
            if (h.live && !h.preSaved) {
                qint64 &balance = slot(moneyLog_, h.document);
                // The logged amount is taken off for a positive moneySign and added back for a
                // negative one, so a balanced document ends at zero.
                if (d.moneySign > 0)
                    subtract(balance, h.logged);
                else
                    add(balance, h.logged);
            }
    }
    if (documentMoney) {
        std::vector<int> unbalanced;
        // Documents are scanned in index order until maxKeys_ + 1 unbalanced ones are found.
        for (int d = 0; d < int(moneyLog_.size()) && unbalanced.size() <= maxKeys_; ++d)
            if (moneyLog_[size_t(d)] != 0)
                unbalanced.push_back(d);
        ledgerVerdict(reading, BaselineKind::DocumentMoney, QStringLiteral("theNum"), documentNumbers(unbalanced));
    }
    if (documentStock) {
        // The document-by-document stock sums are worked out only when every source table is
        // sound.
        const std::vector<int> unbalanced = unbalancedDocuments();
        ledgerVerdict(reading, BaselineKind::DocumentStock, QStringLiteral("theNum"), documentNumbers(unbalanced));
    }
}

// Adds only the rules that hold for one document kind, and nothing at all when its header table is
// not sound.
void BookReader::documentRulesThatHold(const Kind &k, std::set<BookRuleName> &hold) const
{
    const DocKindDef &d = *k.def;
    if (!sound(d.header))
        return;
    const QString &h = d.header;
    // DuplicateNumber holds when no document number was seen twice.
    if (!k.numberTwice)
        hold.insert({h, BookRuleText::DuplicateNumber});
    QStringList children = k.lineTables;
    if (!d.settlement.isEmpty())
        children << d.settlement;
    // Each sound child table with no orphan rows adds NoHeader.
    for (const QString &child : children)
        if (sound(child) && !orphans_.at(child))
            hold.insert({child, BookRuleText::NoHeader});
    bool linesSound = true;
    for (const QString &lines : k.lineTables)
        linesSound = linesSound && sound(lines);
    // NoLines holds when all line tables are sound and every header has at least one line. A kind
    // with no headers passes the check.
    if (!k.lineTables.isEmpty() && linesSound &&
        std::all_of(k.headers.begin(), k.headers.end(),
                    [&](const Header &r) { return valueAt(k.hasLine, r.document) != 0; }))
        hold.insert({h, BookRuleText::NoLines});
    // Header totals are compared only when the first line table is sound and overflow_ is clear.
    // Only headers whose document appears there are checked.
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
        // The outstanding amount must equal hj less sj, and a subtraction that overflows breaks
        // the rule. For example, hj 100 and sj 30 require an outstanding amount of 70.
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
    // Settlement sums need a sound settlement table and no possible overflow.
    if (!sound(d.settlement) || overflow_)
        return;
    bool settled = true, preSavedClear = true;
    for (const Header &r : k.headers) {
        // A pre-saved document keeps the amount typed with it on its header only.
        if (!r.preSaved)
            settled = settled && r.sj == valueAt(k.settled, r.document);
        // A pre-saved document that has settlement rows breaks PreSavedSettled.
        preSavedClear = preSavedClear && !(r.preSaved && valueAt(k.settlementRows, r.document));
    }
    if (settled)
        hold.insert({h, BookRuleText::Settled});
    // This rule is recorded under the settlement table, and only for kinds that can be pre-saved.
    if (d.canPreSave && preSavedClear)
        hold.insert({d.settlement, BookRuleText::PreSavedSettled});
}

} // namespace qv::bookread
