/*
 * Builds a list of SQL rules, each returning (row, expected, found) for every row that breaks it,
 * and turns each result row into a BookFinding. bookRules assembles them in a fixed order: ledger
 * balances, stock rows, document structure and settlement, then whole-number money columns.
 * runCheck runs them inside one ReadSnapshot. It skips the rules the single reading reports as
 * holding, and narrows the rules it lists to their keys through the rule's within statement. A
 * single note naming partners without openings is appended last. checkBookRuleByRule runs the same
 * sequence but hands each reading step and each rule to a callback before and after it runs.
 */
#include "maintenance/bookcheck.h"

#include "app/store.h"
#include "db/database.h"
#include "db/dialect.h"
#include "db/schema.h"
#include "maintenance/bookledgers.h"
#include "maintenance/bookreading.h"
#include "common/money.h"

#include <QSet>
#include <optional>

namespace qv {

namespace {

// One rule: a statement returning (row, expected, found) for every row that breaks it.
struct Rule {
    FindingLevel level;
    QString table;
    QString finding;
    QString sql;
    // Bound in order to the statement's placeholders; a narrowed statement gets these first, then
    // the key values.
    QVariantList values = {};
    bool moneyExpected = true; // the value is money in ten-thousandths, else text as it comes
    // Same choice for the third column, the found value.
    bool moneyFound = true;
    // A balance rule over the rows of some keys only: the statement for a key column and that
    // many values, bound after `values`.
    std::function<QString(const QString &column, qsizetype count)> within = {};
};

// An SQL string literal pasted into statements as the expected column, so the rules that use it
// set moneyExpected to false and show it as text.
const QString NotNegative = QStringLiteral("'不小于 0'");

// Integer results are raw ten-thousandths formatted by Money, and doubles are scaled down by
// Money::Scale. A null, such as a SUM or LEFT JOIN with no match, shows as 0, and anything else
// shows its own text.
QString moneyText(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::UInt:
        return Money::fromRaw(v.toLongLong()).toString();
    case QMetaType::Double:
        // A fraction of a ten-thousandth: shown as the amount it would be, with its odd digits.
        return QString::number(v.toDouble() / Money::Scale, 'g', 17);
    default:
        return v.isNull() ? QStringLiteral("0") : v.toString();
    }
}

// Stock, balances and the ledgers of each document against their openings and postings.
void ledgerRules(std::vector<Rule> &rules, const QString &baseline)
{
    for (const BookLedger &l : bookLedgers()) {
        // Per key, movement rows (posted, held) are unioned with the baseline openings of this
        // ledger's kind, summed, and reported where held differs from opening + posted. For
        // example, opening 10 and posted 2 with held 13 gives expected 12 and found 13. The filter
        // (%7) sits before GROUP BY, so narrowing drops other keys before summing. With
        // needsOpening, MAX(based) keeps only keys that have a baseline row, and openingNotes
        // names the rest.
        const auto sql = [&l, baseline](const QString &filter) {
            const QString keys = l.keys.join(QStringLiteral(", "));
            return QStringLiteral("SELECT %1, g.opening + g.posted, g.held FROM (SELECT %2, SUM(posted) AS posted, "
                                  "SUM(held) AS held, SUM(opening) AS opening, MAX(based) AS based FROM ("
                                  "SELECT %2, posted, held, 0 AS opening, 0 AS based FROM (%3) r "
                                  "UNION ALL SELECT %2, 0, 0, theOpen, 1 FROM %4 b WHERE theKind = ?) u%7 GROUP BY %2) g%5 "
                                  "WHERE g.held <> g.opening + g.posted%6")
                .arg(l.rowText, keys, l.rows, baseline, l.rowJoins,
                     l.needsOpening ? QStringLiteral(" AND g.based = 1") : QString(), filter);
        };
        // Builds one placeholder per key value; the IN list comes after the theKind placeholder in
        // the text, matching runRule's binding of rule.values first.
        const auto within = [sql](const QString &column, qsizetype count) {
            QStringList marks;
            for (qsizetype i = 0; i < count; ++i)
                marks << QStringLiteral("?");
            return sql(QStringLiteral(" WHERE u.%1 IN (%2)").arg(column, marks.join(QStringLiteral(", "))));
        };
        // l.kind binds the baseline's theKind placeholder.
        rules.push_back({FindingLevel::Fault, l.table, l.finding, sql(QString()), {l.kind}, true, true, within});
    }
}

void stockRowRules(std::vector<Rule> &rules, bool allowNegative)
{
    // One finding per warehouse and goods pair held in more than one UKC row, with found being the
    // row count.
    rules.push_back({FindingLevel::Fault, "UKC", BookRuleText::DuplicateStock,
                     "SELECT WName || '，商品 ' || SID, '1 行', COUNT(*) || ' 行' FROM UKC GROUP BY WName, SID "
                     "HAVING COUNT(*) > 1",
                     {}, false, false});
    // Some deletes and corrections may take stock below zero whatever the option says.
    if (!allowNegative)
        rules.push_back({FindingLevel::Warning, "UKC", "库存为负（系统设置不允许负库存）",
                         "SELECT 'ID ' || k.ID || '，' || k.WName || '，商品 ' || k.SID || COALESCE(' ' || s.theNum || "
                         "' ' || s.theName, ''), " + NotNegative + ", k.theCount FROM UKC k LEFT JOIN SShop s ON s.ID = "
                         "k.SID WHERE k.theCount < 0",
                         {}, false, true});
}

// Several sides may name the same table, so duplicates are dropped, keeping the order of d.sides;
// otherwise NOT EXISTS clauses and NoHeader rules would repeat.
QStringList lineTables(const DocKindDef &d)
{
    QStringList tables;
    for (const LineSide &side : d.sides)
        if (!tables.contains(side.table))
            tables << side.table;
    return tables;
}

void documentRules(std::vector<Rule> &rules)
{
    // The row label for header rules; it needs the header aliased as h.
    const QString number = QStringLiteral("'单号 ' || h.theNum");
    for (const DocKindDef &d : docKinds()) {
        const QString &h = d.header;
        rules.push_back({FindingLevel::Fault, h, BookRuleText::DuplicateNumber,
                         QStringLiteral("SELECT '单号 ' || theNum, '1 张', COUNT(*) || ' 张' FROM %1 GROUP BY theNum "
                                        "HAVING COUNT(*) > 1").arg(h),
                         {}, false, false});
        const QStringList lines = lineTables(d);
        // A header is flagged only when none of its line tables holds a row with its number.
        if (!lines.isEmpty()) {
            QStringList none;
            for (const QString &l : lines)
                none << QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 l WHERE l.theNum = h.theNum)").arg(l);
            rules.push_back({FindingLevel::Fault, h, BookRuleText::NoLines,
                             QStringLiteral("SELECT %1, '至少一行明细', '无明细' FROM %2 h WHERE %3")
                                 .arg(number, h, none.join(QStringLiteral(" AND "))),
                             {}, false, false});
        }
        // Every line table and the settlement table get a rule for rows whose number has no
        // header.
        QStringList children = lines;
        if (!d.settlement.isEmpty())
            children << d.settlement;
        for (const QString &l : children)
            rules.push_back({FindingLevel::Fault, l, BookRuleText::NoHeader,
                             QStringLiteral("SELECT 'ID ' || l.ID || '，单号 ' || l.theNum, '%1 中的单据', '无' FROM %2 l "
                                            "WHERE NOT EXISTS (SELECT 1 FROM %1 h WHERE h.theNum = l.theNum)")
                                 .arg(h, l),
                             {}, false, false});
        if (!d.totalAmount.isEmpty()) {
            // Line totals come from the first line table only. The inner join leaves out headers
            // without lines, which the NoLines rule reports instead.
            const QString totals = QStringLiteral("FROM %1 h JOIN (SELECT theNum, SUM(theSum) AS amount, SUM(theCount) "
                                                  "AS quantity FROM %2 GROUP BY theNum) t ON t.theNum = h.theNum")
                                       .arg(h, lines.first());
            // Keeps the default money formatting for both expected and found.
            rules.push_back({FindingLevel::Fault, h, BookRuleText::TotalAmount,
                             QStringLiteral("SELECT %1, t.amount, h.%2 %3 WHERE h.%2 <> t.amount")
                                 .arg(number, d.totalAmount, totals)});
            if (d.totalQuantity)
                rules.push_back({FindingLevel::Fault, h, BookRuleText::TotalQuantity,
                                 QStringLiteral("SELECT %1, t.quantity, h.theCount %2 WHERE h.theCount <> t.quantity")
                                     .arg(number, totals)});
        }
        // Kinds without an outstanding column get none of the settlement rules below.
        if (d.outstandingColumn.isEmpty())
            continue;
        // What was settled and what is still to settle make up the total.
        rules.push_back({FindingLevel::Fault, h, BookRuleText::Outstanding,
                         QStringLiteral("SELECT %1, h.theHJ - h.theSJ, h.%2 FROM %3 h WHERE h.%2 <> h.theHJ - h.theSJ")
                             .arg(number, d.outstandingColumn, h)});
        rules.push_back({FindingLevel::Fault, h, BookRuleText::SettledNegative,
                         QStringLiteral("SELECT %1, %2, h.theSJ FROM %3 h WHERE h.theSJ < 0").arg(number, NotNegative, h),
                         {}, false, true});
        rules.push_back({FindingLevel::Fault, h, BookRuleText::OutstandingNegative,
                         QStringLiteral("SELECT %1, %2, h.%3 FROM %4 h WHERE h.%3 < 0")
                             .arg(number, NotNegative, d.outstandingColumn, h),
                         {}, false, true});
        // A pre-saved document keeps the amount typed with it on its header only.
        rules.push_back({FindingLevel::Fault, h, BookRuleText::Settled,
                         QStringLiteral("SELECT %1, COALESCE(s.amount, 0), h.theSJ FROM %2 h LEFT JOIN (SELECT theNum, "
                                        "SUM(theMoney) AS amount FROM %3 GROUP BY theNum) s ON s.theNum = h.theNum "
                                        "WHERE %4 AND h.theSJ <> COALESCE(s.amount, 0)")
                             .arg(number, h, d.settlement, d.canPreSave ? PostedHeader : QStringLiteral("1 = 1"))});
        // For these kinds the Settled rule above is limited by PostedHeader. This rule instead
        // reports each pre-saved header (theYC = '是') that has any settlement rows, with the row
        // count as found.
        if (d.canPreSave)
            rules.push_back({FindingLevel::Fault, d.settlement, BookRuleText::PreSavedSettled,
                             QStringLiteral("SELECT %1, '无', COUNT(*) || ' 行' FROM %2 h JOIN %3 s ON s.theNum = h.theNum "
                                            "WHERE h.theYC = '是' GROUP BY h.theNum")
                                 .arg(number, h, d.settlement),
                             {}, false, false});
    }
}

// Money and quantities are whole ten-thousandths: a REAL or TEXT value would make sums and
// comparisons with zero inexact.
void integerRules(std::vector<Rule> &rules, Database &db)
{
    // One rule per schema table with Money columns. WHERE ORs every column's not-whole test, and
    // the CASE names only the first failing column in column order with its stored value. Tables
    // absent from this database are skipped.
    for (const TableDef &t : schemaTables()) {
        QStringList bad, which;
        for (const ColumnDef &c : t.columns) {
            if (c.kind != ColumnKind::Money)
                continue;
            bad << sql::notWholeNumber(db, c.name);
            which << QStringLiteral("WHEN %1 THEN '%2' || '：' || %3")
                         .arg(sql::notWholeNumber(db, c.name), c.name, sql::storedValueText(db, c.name));
        }
        if (bad.isEmpty() || !hasTable(db, t.name))
            continue;
        rules.push_back({FindingLevel::Fault, t.name, BookRuleText::NotWhole,
                         QStringLiteral("SELECT 'ID ' || ID, '整数（万分之一）', CASE %1 END FROM %2 WHERE %3")
                             .arg(which.join(u' '), t.name, bad.join(QStringLiteral(" OR "))),
                         {}, false, false});
    }
}

void runRule(Database &db, const Rule &rule, std::vector<BookFinding> &out, const BookReading::Keys *only = nullptr)
{
    // The narrowed statement is used only when keys were given and the rule has a within builder;
    // otherwise the full statement runs with the rule's own values.
    QSqlQuery q = only && rule.within ? db.exec(rule.within(only->column, only->values.size()), rule.values + only->values)
                                      : db.exec(rule.sql, rule.values);
    while (q.next()) {
        BookFinding f;
        f.level = rule.level;
        f.table = rule.table;
        f.finding = rule.finding;
        // Column 0 is always the row label as text; columns 1 and 2 are formatted by the rule's
        // money flags.
        f.row = q.value(0).toString();
        f.expected = rule.moneyExpected ? moneyText(q.value(1)) : q.value(1).toString();
        f.found = rule.moneyFound ? moneyText(q.value(2)) : q.value(2).toString();
        out.push_back(f);
    }
}

// Partners the balance rule had to leave out, named in one note.
void openingNotes(Database &db, bool haveTable, const QString &baseline, std::vector<BookFinding> &out)
{
    // A partner is listed when it lacks either a receivable or a payable baseline row; both kinds
    // are bound in that order.
    const QStringList missing = db.texts(
        QStringLiteral("SELECT 'ID ' || ID || ' ' || COALESCE(theName, '') FROM SUnits WHERE ID NOT IN (SELECT UID "
                       "FROM %1 b WHERE theKind = ?) OR ID NOT IN (SELECT UID FROM %1 b WHERE theKind = ?) ORDER BY ID")
            .arg(baseline),
        {BaselineKind::Receivable, BaselineKind::Payable});
    if (missing.isEmpty())
        return;
    // At most ten names are shown. Beyond that the suffix gives the total, so 13 missing partners
    // show ten names and " 等 13 个".
    const int shown = 10;
    QString row = missing.mid(0, shown).join(QStringLiteral("、"));
    if (missing.size() > shown)
        row += QStringLiteral(" 等 %1 个").arg(missing.size());
    BookFinding f;
    f.level = FindingLevel::Note;
    f.table = QStringLiteral("SUnits");
    f.row = row;
    // The wording depends on whether the QBaseline table exists at all.
    f.finding = haveTable ? QStringLiteral("没有期初余额记录，未核对其应收应付余额")
                          : QStringLiteral("账本由较早版本建立，没有期初余额记录表 QBaseline，未核对往来单位余额");
    f.expected = QStringLiteral("期初余额记录");
    f.found = QStringLiteral("无");
    out.push_back(f);
}

// A read transaction of its own, so that every rule sees the same moment of the book.
class ReadSnapshot {
public:
    // The snapshot begins only when no transaction is open; inside an outer one that transaction
    // already fixes what is seen. The server gets a read-only repeatable-read transaction, and the
    // file engine a deferred one.
    explicit ReadSnapshot(Database &db) : db_(db), own_(db.transactionDepth() == 0)
    {
        if (own_)
            db_.execPlain(db_.onServer() ? QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY")
                                         : QStringLiteral("BEGIN DEFERRED"));
    }
    // Errors are swallowed because a destructor must not throw; ROLLBACK is tried only when COMMIT
    // fails.
    ~ReadSnapshot()
    {
        if (!own_)
            return;
        // Nothing was written: ending the read either way leaves the book as it was.
        try {
            db_.execPlain(QStringLiteral("COMMIT"));
        } catch (const DbError &) {
            try {
                db_.execPlain(QStringLiteral("ROLLBACK"));
            } catch (const DbError &) {
            }
        }
    }
    // Copying is deleted so one transaction is never ended twice.
    ReadSnapshot(const ReadSnapshot &) = delete;
    ReadSnapshot &operator=(const ReadSnapshot &) = delete;

private:
    Database &db_;
    bool own_;
};

} // namespace

int BookCheck::count(FindingLevel level) const
{
    int n = 0;
    // Adds the bool comparison as 0 or 1.
    for (const BookFinding &f : findings)
        n += f.level == level;
    return n;
}

namespace {

// Findings come out in this rule order, which runCheck and checkBookRuleByRule both follow.
std::vector<Rule> bookRules(Database &db, const QString &baseline)
{
    std::vector<Rule> rules;
    ledgerRules(rules, baseline);
    // Negative stock becomes a warning only when the setting read through FindDept forbids it.
    stockRowRules(rules, FindDept(db).AllowNegative);
    documentRules(rules);
    integerRules(rules, db);
    return rules;
}

} // namespace

namespace {

BookCheck runCheck(Database &db, bool reading)
{
    // Opened first, so the reading, every rule and the note all see the same state.
    ReadSnapshot snapshot(db);
    const bool haveTable = hasTable(db, QStringLiteral("QBaseline"));
    const QString baseline = baselineSource(db);
    // Without the reading, hold and only are empty and every rule runs over the whole book.
    const BookReading once = reading ? readBookOnce(db) : BookReading();
    BookCheck check;
    for (const Rule &r : bookRules(db, baseline)) {
        // Rules are matched to the reading by the (table, finding) pair.
        if (once.hold.contains({r.table, r.finding}))
            continue;
        const auto only = once.only.find({r.table, r.finding});
        runRule(db, r, check.findings, only == once.only.end() ? nullptr : &only->second);
    }
    // The note is appended after all rule findings, and only when some partner lacks an opening.
    openingNotes(db, haveTable, baseline, check.findings);
    return check;
}

} // namespace

BookCheck checkBook(Database &db) { return runCheck(db, true); }

BookCheck checkBookByStatements(Database &db) { return runCheck(db, false); }

std::vector<BookRule> checkBookRuleByRule(Database &db, const std::function<void(const BookRule &)> &around)
{
    ReadSnapshot snapshot(db);
    std::vector<BookRule> out;
    // Each step of the single reading, measured as a rule of its own.
    std::optional<BookRule> reading;
    // Each step report closes the step before it, calling around a second time and storing it,
    // then opens the new one. An empty step name only closes the previous step.
    const BookReading once = readBookOnce(db, [&](const QString &step) {
        if (reading) {
            around(*reading);
            out.push_back(std::move(*reading));
            reading.reset();
        }
        if (step.isEmpty())
            return;
        // Reading steps carry no table and the step name as their finding.
        reading = BookRule{QString(), step, {}};
        around(*reading);
    });
    for (const Rule &r : bookRules(db, baselineSource(db))) {
        if (once.hold.contains({r.table, r.finding}))
            continue;
        const auto only = once.only.find({r.table, r.finding});
        BookRule rule{r.table, r.finding, {}};
        // Called before and after the rule, the second time with findings filled.
        around(rule);
        runRule(db, r, rule.findings, only == once.only.end() ? nullptr : &only->second);
        around(rule);
        out.push_back(std::move(rule));
    }
    return out;
}

QString findingLine(const BookFinding &f)
{
    // Indexed by the enum value, so this order must match FindingLevel: Fault, Warning, Note.
    static const QString levels[] = {QStringLiteral("错误"), QStringLiteral("警告"), QStringLiteral("说明")};
    return QStringLiteral("%1 %2 %3：%4，应为 %5，实为 %6")
        .arg(levels[static_cast<int>(f.level)], f.table, f.row, f.finding, f.expected, f.found);
}

QString summaryLine(const BookCheck &check)
{
    return QStringLiteral("账本检查：%1 处错误，%2 条警告，%3 条说明")
        .arg(check.count(FindingLevel::Fault))
        .arg(check.count(FindingLevel::Warning))
        .arg(check.count(FindingLevel::Note));
}

} // namespace qv
