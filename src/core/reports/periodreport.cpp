#include "reports/periodreport.h"

#include "db/database.h"

#include <QHash>
#include <QSqlQuery>

namespace qv {

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

// One kind of document as the report reads it: its header table, the sums in the order of its
// UBB columns (the document count follows them), and which filters it takes.
struct ReportSource {
    const char *table;
    std::vector<const char *> sums;
    int first;   // index of its first value among the 30
    bool held;   // held ("预存") documents are left out
    bool warehouse, account;
};

const std::vector<ReportSource> &reportSources()
{
    static const std::vector<ReportSource> sources{
        {"UJH", {"theHJ", "theSJ", "theYF", "theCount"}, 0, true, true, true},
        {"UCG_O", {"theHJ", "theSJ", "theYS", "theCount"}, 5, false, true, true},
        {"UFK", {"theFK"}, 10, false, false, true},
        {"UXS", {"theHJ", "theSJ", "theYS", "theCount"}, 12, true, true, true},
        {"UXS_O", {"theHJ", "theSJ", "theYF", "theCount"}, 17, false, true, true},
        {"USK", {"theSK"}, 22, false, false, true},
        {"UBS", {"theSum", "theCount"}, 24, false, true, false},
        {"UBY", {"theSum", "theCount"}, 27, false, true, false},
    };
    return sources;
}

const char *keyFormat(ReportPeriod period)
{
    switch (period) {
    case ReportPeriod::Day:
        return "yyyy-MM-dd";
    case ReportPeriod::Month:
        return "yyyy-MM";
    case ReportPeriod::Year:
        return "yyyy";
    }
    return "yyyy-MM-dd";
}

// The period a document date falls in: the date itself, or its first 7 or 4 characters.
QString periodExpression(ReportPeriod period)
{
    switch (period) {
    case ReportPeriod::Day:
        return QStringLiteral("myDate");
    case ReportPeriod::Month:
        return QStringLiteral("substr(myDate, 1, 7)");
    case ReportPeriod::Year:
        return QStringLiteral("substr(myDate, 1, 4)");
    }
    return QStringLiteral("myDate");
}

QDate step(ReportPeriod period, const QDate &from, int n)
{
    switch (period) {
    case ReportPeriod::Day:
        return from.addDays(n);
    case ReportPeriod::Month:
        return from.addMonths(n);
    case ReportPeriod::Year:
        return from.addYears(n);
    }
    return from;
}

// The statement head of a source up to its WHERE, the live-documents clause included.
QString sourceHead(const ReportSource &s, const QString &select)
{
    QStringList columns{select};
    for (const char *c : s.sums)
        columns << QStringLiteral("SUM(%1)").arg(QString::fromLatin1(c));
    columns << QStringLiteral("COUNT(ID)");
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE (theDel = '否')")
                      .arg(columns.join(QStringLiteral(", ")), QString::fromLatin1(s.table));
    if (s.held)
        sql += QStringLiteral(" AND (theYC = '否')");
    return sql;
}

// The filter clauses a source takes, after its period condition: warehouse, handler, user, account.
void addFilters(const ReportSource &s, const ReportFilters &f, QString &sql, QVariantList &values)
{
    const auto add = [&](bool applies, const std::optional<QString> &value, const char *column) {
        if (applies && value) {
            sql += QStringLiteral(" AND (%1 = ?)").arg(QString::fromLatin1(column));
            values << *value;
        }
    };
    add(s.warehouse, f.warehouse, "WName");
    add(true, f.handler, "UName");
    add(true, f.user, "IName");
    add(s.account, f.account, "AName");
}

// The values of one result row (after its first `skip` columns) into the row's place for the source.
void takeValues(const ReportSource &s, const QSqlQuery &q, int skip, ReportRow &row)
{
    for (size_t i = 0; i <= s.sums.size(); ++i)
        row.values[size_t(s.first) + i] = q.value(skip + int(i)).toLongLong(); // an empty sum reads as 0
}

// The next period after the last one, as its key: the upper bound of the dates read.
QString keyAfter(ReportPeriod period, const QDate &last) { return step(period, last, 1).toString(keyFormat(period)); }

} // namespace

const PeriodReportForm &periodReportForm(ReportPeriod period)
{
    static const PeriodReportForm forms[] = {
        {ReportPeriod::Day, QStringLiteral("TfrmBB_D"), u8("日报表"), u8("日报表"), u8("日期"), false},
        {ReportPeriod::Month, QStringLiteral("TfrmBB_M"), u8("月报表"), u8("月报表"), u8("月份"), true},
        {ReportPeriod::Year, QStringLiteral("TfrmBB_Y"), u8("年报表"), u8("年报表"), u8("年份"), false},
    };
    return forms[int(period)];
}

std::pair<QDate, QDate> initialReportDates(ReportPeriod period, const QDate &workDate)
{
    switch (period) {
    case ReportPeriod::Day:
        return {workDate.addMonths(-1).addDays(1), workDate};
    case ReportPeriod::Month: {
        const QDate from = QDate(workDate.year(), workDate.month(), 1).addMonths(-11);
        return {from, from.addMonths(12).addDays(-1)};
    }
    case ReportPeriod::Year:
        return {QDate(workDate.year() - 1, 1, 1), QDate(workDate.year(), 12, 31)};
    }
    return {workDate, workDate};
}

QStringList reportPeriods(ReportPeriod period, const QDate &from, const QDate &to)
{
    int count = 0;
    switch (period) {
    case ReportPeriod::Day:
        count = int(from.daysTo(to)) + 1;
        break;
    case ReportPeriod::Month:
        count = (to.year() - from.year()) * 12 + to.month() - from.month() + 1;
        break;
    case ReportPeriod::Year:
        count = to.year() - from.year() + 1;
        break;
    }
    QStringList keys;
    for (int i = 0; i < count; ++i)
        keys << step(period, from, i).toString(QString::fromLatin1(keyFormat(period)));
    return keys;
}

QStringList reportColumnNames()
{
    QStringList names;
    for (const ReportSource &s : reportSources()) {
        QString prefix = QString::fromLatin1(s.table);
        static const QHash<QString, QString> prefixes{{"UJH", "CG"},   {"UCG_O", "CT"}, {"UFK", "FK"}, {"UXS", "XS"},
                                                      {"UXS_O", "XT"}, {"USK", "SK"},   {"UBS", "BS"}, {"UBY", "BY"}};
        prefix = prefixes.value(prefix);
        for (size_t i = 1; i <= s.sums.size() + 1; ++i)
            names << prefix + QString::number(i);
    }
    return names;
}

std::vector<ReportRow> computePeriodReport(Database &db, ReportPeriod period, const QDate &from, const QDate &to,
                                           const ReportFilters &filters, const ReportProgress &progress)
{
    const QStringList keys = reportPeriods(period, from, to);
    std::vector<ReportRow> rows(size_t(keys.size()));
    if (keys.isEmpty())
        return rows;
    QHash<QString, int> at;
    for (int i = 0; i < keys.size(); ++i) {
        rows[size_t(i)].period = keys[i];
        at.insert(keys[i], i);
    }
    // Dates from the first period's key up to (not including) the key after the last one: a
    // range the myDate index serves, holding exactly the dates whose period is one of the keys.
    const QString lower = keys.first();
    const QString upper = keyAfter(period, step(period, from, int(keys.size()) - 1));
    const QString expression = periodExpression(period);
    const auto &sources = reportSources();
    for (size_t n = 0; n < sources.size(); ++n) {
        const ReportSource &s = sources[n];
        QString sql = sourceHead(s, expression) + QStringLiteral(" AND (myDate >= ? AND myDate < ?)");
        QVariantList values{lower, upper};
        addFilters(s, filters, sql, values);
        sql += QStringLiteral(" GROUP BY 1");
        QSqlQuery q = db.exec(sql, values);
        while (q.next()) {
            // A date that is no period of the report (text that is not a date) counts nowhere,
            // as no period's condition would take it either.
            const auto it = at.constFind(q.value(0).toString());
            if (it != at.constEnd())
                takeValues(s, q, 1, rows[size_t(*it)]);
        }
        if (progress)
            progress(int(keys.size() * (n + 1) / sources.size()), int(keys.size()));
    }
    return rows;
}

std::vector<ReportRow> computePeriodReportByPeriod(Database &db, ReportPeriod period, const QDate &from,
                                                   const QDate &to, const ReportFilters &filters)
{
    std::vector<ReportRow> rows;
    for (const QString &key : reportPeriods(period, from, to)) {
        ReportRow row;
        row.period = key;
        for (const ReportSource &s : reportSources()) {
            QString sql = sourceHead(s, QStringLiteral("0")) + QStringLiteral(" AND (%1 = ?)").arg(periodExpression(period));
            QVariantList values{key};
            addFilters(s, filters, sql, values);
            QSqlQuery q = db.exec(sql, values);
            if (q.next())
                takeValues(s, q, 1, row);
        }
        rows.push_back(row);
    }
    return rows;
}

Result<int> runPeriodReport(Database &db, ReportPeriod period, const QDate &from, const QDate &to,
                            const ReportFilters &filters, const ReportProgress &progress)
{
    if (!from.isValid() || !to.isValid() || from > to)
        return Refusal{u8("营业日期 选择错误，请重新选择！"), QStringLiteral("from")};
    const std::vector<ReportRow> rows = computePeriodReport(db, period, from, to, filters, progress);
    const QStringList columns = reportColumnNames();
    QStringList marks(ReportValues + 1, QStringLiteral("?"));
    const QString insert = QStringLiteral("INSERT INTO UBB (theDate, %1) VALUES (%2)")
                               .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM UBB"));
    for (const ReportRow &r : rows) {
        QVariantList values{r.period};
        for (qint64 v : r.values)
            values << v;
        db.exec(insert, values);
    }
    tx.commit();
    return int(rows.size());
}

ListDef periodReportListDef(ReportPeriod period)
{
    const PeriodReportForm &form = periodReportForm(period);
    static const char *const headings[ReportValues] = {
        "采购合计", "采购实付", "采购应付", "采购数量", "采购单", "采退合计", "采退实收", "采退应收",
        "采退数量", "采退单",   "付款金额", "付款单",   "销售合计", "销售实收", "销售应收", "销售数量",
        "销售单",   "销退合计", "销退实付", "销退应付", "销退数量", "销退单",   "收款金额", "收款单",
        "报损合计", "报损数量", "报损单",   "报溢合计", "报溢数量", "报溢单"};
    ListDef l;
    l.windowClass = form.windowClass;
    l.caption = form.caption;
    l.source = QStringLiteral("FROM UBB");
    l.orderBy = QStringLiteral("theDate DESC");
    l.columns.push_back(listColumn("theDate", "日期", QStringLiteral("theDate"), 80));
    ExportLayout x;
    x.titleSuffix = form.exportSuffix;
    x.columns.push_back({form.dateHeading, 8, QStringLiteral("theDate"), form.dateAsText});
    const QStringList names = reportColumnNames();
    for (int i = 0; i < ReportValues; ++i) {
        // The last column of each source is its document count: a whole number.
        const bool count = i + 1 == ReportValues || names[i + 1].endsWith(u'1');
        ListColumn c{names[i], u8(headings[i]), QString(), 60, false, !count};
        l.columns.push_back(c);
        x.columns.push_back({c.title, 0, c.field, false});
    }
    l.exportLayout = x;
    return l;
}

} // namespace qv
