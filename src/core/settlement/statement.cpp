#include "settlement/statement.h"

#include "db/schema.h"
#include "maintenance/bookledgers.h"

#include <memory>

namespace qv {

namespace {

QString signedAmount(int sign, const QString &column)
{
    return sign < 0 ? QStringLiteral("-") + column : column;
}

// When a row was entered: its place in the book's entry order (QEntry), none for rows entered
// before the book kept one.
QString entered(bool keepsEntries, const QString &table, const QString &id)
{
    return keepsEntries ? QStringLiteral("(SELECT e.ID FROM QEntry e WHERE e.theTable = '%1' AND e.RID = %2)").arg(table, id)
                        : QStringLiteral("NULL");
}

// Every row that moved the partner's balance column: (theDate, seq, ord, rid, theKind, theNum,
// delta, Remark). A day's rows follow the order they were entered in (seq); rows from before
// the book kept that order come first, documents, their settlements, receipts and payments
// (ord), each in the order of its table (rid). Deleted and pre-saved documents moved nothing in
// the end.
QString events(const QString &column, const QString &partner, bool keepsEntries)
{
    QStringList parts;
    for (const DocKindDef &d : docKinds()) {
        if (d.balanceColumn != column)
            continue;
        if (d.isTrade()) {
            const QString posted = d.canPreSave ? QStringLiteral(" AND ") + PostedHeader : QString();
            parts << QStringLiteral("SELECT h.myDate AS theDate, %1 AS seq, 1 AS ord, h.ID AS rid, '%2' AS theKind, "
                                    "h.theNum AS theNum, %3 AS delta, h.Remark AS Remark FROM %4 h WHERE h.UID = %5 AND %6%7")
                         .arg(entered(keepsEntries, d.header, QStringLiteral("h.ID")), d.title,
                              signedAmount(d.balanceSign, QStringLiteral("h.theHJ")), d.header, partner, LiveHeader,
                              posted);
            parts << QStringLiteral("SELECT k.%1, %2, 2, k.ID, '%3', k.theNum, %4, k.AName || CASE WHEN k.Remark <> '' "
                                    "THEN ' ' || k.Remark ELSE '' END FROM %5 k JOIN %6 h ON h.theNum = k.theNum "
                                    "WHERE h.UID = %7 AND %8%9")
                         .arg(d.settlementDate, entered(keepsEntries, d.settlement, QStringLiteral("k.ID")),
                              d.flowSettleKind, signedAmount(-d.balanceSign, QStringLiteral("k.theMoney")),
                              d.settlement, d.header, partner, LiveHeader, posted);
        } else {
            parts << QStringLiteral("SELECT h.myDate, %1, 3, h.ID, '%2', h.theNum, %3, h.Remark FROM %4 h "
                                    "WHERE h.UID = %5 AND %6")
                         .arg(entered(keepsEntries, d.header, QStringLiteral("h.ID")), d.title,
                              signedAmount(d.balanceSign, QStringLiteral("h.") + d.settledColumn), d.header, partner,
                              LiveHeader);
        }
    }
    return parts.join(QStringLiteral(" UNION ALL "));
}

} // namespace

ListDef partnerStatementDef(Database &db, BalanceSide side, int partnerId, const QString &partnerName)
{
    const BalanceForm &f = balanceForm(side);
    // The id is a number of ours, never typed text: it goes into the statement as a literal.
    const QString partner = QString::number(partnerId);
    const QString all = events(f.column, partner, hasTable(db, QStringLiteral("QEntry")));
    const QString kind = side == BalanceSide::Receivable ? BaselineKind::Receivable : BaselineKind::Payable;
    const QString rebuilt = QStringLiteral("(SELECT %1 FROM SUnits WHERE ID = %2) - (SELECT COALESCE(SUM(delta), 0) FROM (%3) e)")
                                .arg(f.column, partner, all);
    const QString opening =
        hasTable(db, QStringLiteral("QBaseline"))
            ? QStringLiteral("COALESCE((SELECT theOpen FROM QBaseline WHERE theKind = '%1' AND UID = %2), %3)")
                  .arg(kind, partner, rebuilt)
            : rebuilt;

    ListDef l;
    l.windowClass = QStringLiteral("TfrmUnits_DZ");
    l.caption = partnerName + QStringLiteral(" 对账单");
    // The book's opening as a row dated before every other, then the balance after each row.
    l.source = QStringLiteral("FROM (SELECT E.*, (%1) + SUM(delta) OVER (ORDER BY theDate, COALESCE(seq, 0), ord, rid "
                              "ROWS UNBOUNDED PRECEDING) AS theBalance FROM (SELECT '' AS theDate, NULL AS seq, 0 AS ord, "
                              "0 AS rid, '%2' AS theKind, '' AS theNum, 0 AS delta, '' AS Remark UNION ALL %3) E) S "
                              "WHERE (1 = 1)")
                   .arg(opening, OpeningWord, all);
    l.orderBy = QStringLiteral("S.theDate, COALESCE(S.seq, 0), S.ord, S.rid");

    // The period ends the rows at its last day; the rows before its first day are folded into
    // the opening row after the query. The first day travels from the filter to that folding.
    auto from = std::make_shared<QString>();
    ListFilter period{QStringLiteral("theDate"), QStringLiteral("日期"), ListFilter::Kind::Period, {},
                      [from](const FilterValue &v) {
                          *from = v.from.toString(QStringLiteral("yyyy-MM-dd"));
                          return Condition().add(QStringLiteral(" AND (S.theDate <= ?)"),
                                                 {v.to.toString(QStringLiteral("yyyy-MM-dd"))});
                      }};
    period.unticked = [from] {
        from->clear();
        return Condition();
    };
    l.filters = {period};

    l.columns = {
        {QStringLiteral("theDate"), QStringLiteral("日期"), QStringLiteral("S.theDate"), 80},
        {QStringLiteral("theKind"), QStringLiteral("摘要"), QStringLiteral("S.theKind"), 110},
        {QStringLiteral("theNum"), QStringLiteral("单号"), QStringLiteral("S.theNum"), 110},
        {QStringLiteral("theUp"), QStringLiteral("增加"), QStringLiteral("CASE WHEN S.delta > 0 THEN S.delta END"), 80,
         false, true},
        {QStringLiteral("theDown"), QStringLiteral("减少"), QStringLiteral("CASE WHEN S.delta < 0 THEN -S.delta END"), 80,
         false, true},
        {QStringLiteral("theBalance"), QStringLiteral("余额"), QStringLiteral("S.theBalance"), 90, false, true},
        {QStringLiteral("Remark"), QStringLiteral("备注"), QStringLiteral("S.Remark"), 200},
        {QStringLiteral("ord"), QStringLiteral("ord"), QStringLiteral("S.ord"), -1, true},
        {QStringLiteral("theOpen"), QStringLiteral("theOpen"), QStringLiteral("NULL"), -1, true, true},
        {QStringLiteral("theClose"), QStringLiteral("theClose"), QStringLiteral("NULL"), -1, true, true},
    };
    const int date = 0, kindCol = 1, up = 3, down = 4, balance = 5, ord = 7, open = 8, close = 9;
    l.derive = [from, date, kindCol, up, down, balance, ord, open, close](RowSet &rows) {
        // Fold the book's opening and everything before the period into one opening row.
        size_t before = 0;
        while (before < rows.rows.size() &&
               (rows.rows[before][ord].toInt() == 0 || rows.rows[before][date].toString() < *from))
            ++before;
        if (before == 0)
            return; // the opening row is always there; nothing to fold without it
        QVariantList opening = rows.rows[before - 1];
        opening[date] = *from;
        opening[kindCol] = OpeningWord;
        for (int c : {2, up, down, 6})
            opening[c] = QVariant();
        opening[ord] = 0;
        opening[open] = opening[balance];
        rows.rows.erase(rows.rows.begin(), rows.rows.begin() + qsizetype(before));
        rows.rows.insert(rows.rows.begin(), opening);
        rows.rows.back()[close] = rows.rows.back()[balance];
    };
    l.deriveOverAllRows = true;
    l.sums = {{QStringLiteral("theOpen"), QStringLiteral("期初余额："), true},
              {QStringLiteral("theUp"), QStringLiteral("本期增加："), true},
              {QStringLiteral("theDown"), QStringLiteral("本期减少："), true},
              {QStringLiteral("theClose"), QStringLiteral("期末余额："), true}};

    ExportLayout x;
    x.titleSuffix = partnerName + QStringLiteral("对账单");
    x.columns = {{QStringLiteral("日期"), 10, QStringLiteral("theDate"), true},
                 {QStringLiteral("摘要"), 14, QStringLiteral("theKind")},
                 {QStringLiteral("单号"), 14, QStringLiteral("theNum"), true},
                 {QStringLiteral("增加"), 10, QStringLiteral("theUp")},
                 {QStringLiteral("减少"), 10, QStringLiteral("theDown")},
                 {QStringLiteral("余额"), 12, QStringLiteral("theBalance")},
                 {QStringLiteral("备注"), 24, QStringLiteral("Remark")}};
    x.totals = {{QStringLiteral("增加"), QStringLiteral("theUp")}, {QStringLiteral("减少"), QStringLiteral("theDown")}};
    x.landscape = false;
    l.exportLayout = x;
    return l;
}

void describeStatement(ExportJob &job, const std::optional<std::pair<QDate, QDate>> &period)
{
    const QString format = QStringLiteral("yyyy-MM-dd");
    job.subtitle = period ? QStringLiteral("期间：%1 至 %2").arg(period->first.toString(format), period->second.toString(format))
                          : QStringLiteral("期间：全部");
    const auto closing = job.totals.find(QStringLiteral("theClose"));
    job.closing = ExportJob::Closing{ClosingWord, QStringLiteral("theBalance"),
                                     closing == job.totals.end() ? Money() : closing->second.value_or(Money())};
}

} // namespace qv
