/*
 * Tests the period report, which totals each kind of document per day, month or year over a date
 * range. computePeriodReport returns one ReportRow per period, zero rows included. render and
 * totalOf turn rows into text, so a row can be compared with strings built from the fixture's
 * documents. The tests cover calendar stepping of period keys, filters that apply only to the
 * sources carrying them, and runPeriodReport replacing UBB all at once or not at all. A seeded
 * random store checks that the grouped computation matches the period-by-period one.
 */
#include "reportfixture.h"

#include "reports/periodreport.h"

#include <QRandomGenerator>

namespace qv::test {
namespace {

// A report row as "CG1=29.5 CG2=10 …": every column that is not zero, in column order.
QString render(const ReportRow &row)
{
    // The value columns are the same for every period, so the day definition serves every row.
    // Column 0 holds the period, so value i sits in column i + 1.
    static const ListDef def = periodReportListDef(ReportPeriod::Day);
    QStringList parts;
    for (int i = 0; i < ReportValues; ++i) {
        // Money columns hold database integers and print through Money::fromDb; the count columns
        // print as plain numbers.
        const ListColumn &c = def.columns[size_t(i) + 1];
        // Zero columns are dropped, so a period with nothing in it renders as an empty string,
        // which nonEmpty relies on.
        if (row.values[size_t(i)] != 0)
            parts << c.field + u'=' +
                         (c.money ? Money::fromDb(row.values[size_t(i)]).toString() : QString::number(row.values[size_t(i)]));
    }
    return parts.join(u' ');
}

// Adds the rows column by column into one row, so row sets with equal totals render alike whatever
// their periods.
QString totalOf(const std::vector<ReportRow> &rows)
{
    ReportRow sum;
    for (const ReportRow &r : rows)
        for (int i = 0; i < ReportValues; ++i)
            sum.values[size_t(i)] += r.values[size_t(i)];
    return render(sum);
}

// Purchase is the one live purchase of 2024-01-31: 29.5 less the 10 paid leaves CG3=19.5. The held
// and deleted purchases add nothing.
const char *const Purchase = "CG1=29.5 CG2=10 CG3=19.5 CG4=3.5 CG5=1";
const char *const Payment = "FK1=50 FK2=1";
// Feb29 joins three documents of that day: the purchase return from 二号库, the sale by 掌柜, and the
// loss of 3.5 units worth 9.8.
const char *const Feb29 = "CT1=29.5 CT2=5 CT3=24.5 CT4=3.5 CT5=1 XS1=24.5 XS2=4.5 XS3=20 XS4=3.5 XS5=1 BS1=9.8 BS2=3.5 BS3=1";
const char *const Mar1 = "XT1=29.5 XT2=9.5 XT3=20 XT4=3.5 XT5=1 SK1=30 SK2=1 BY1=9.8 BY2=3.5 BY3=1";
// February's days together, in column order: the payment's FK sits between CT and XS.
const char *const FebMonth = "CT1=29.5 CT2=5 CT3=24.5 CT4=3.5 CT5=1 FK1=50 FK2=1 XS1=24.5 XS2=4.5 XS3=20 XS4=3.5 XS5=1 "
                             "BS1=9.8 BS2=3.5 BS3=1";
// The sale of 2023-12-31 is the only document before 2024.
const char *const Sales2023 = "XS1=24.5 XS2=4.5 XS3=20 XS4=3.5 XS5=1";

// Keys each period that has something by its period text. The expected maps can then list only the
// busy days, and the row count checks the zero rows.
std::map<QString, QString> nonEmpty(const std::vector<ReportRow> &rows)
{
    std::map<QString, QString> out;
    for (const ReportRow &r : rows)
        if (const QString t = render(r); !t.isEmpty())
            out[r.period] = t;
    return out;
}

TEST(PeriodReport, EachPeriodTotalsItsLiveDocumentsAndEmptyPeriodsAreZeroRows)
{
    ReportStore r;
    Database &db = *r.s.db;
    const QDate from(2024, 1, 31), to(2024, 3, 1);

    // Daily: 31 rows, Jan 31 through Feb 29 to Mar 1; the held and deleted purchases count nowhere.
    const auto days = computePeriodReport(db, ReportPeriod::Day, from, to, {});
    // 31 rows = Jan 31, the 29 days of leap-year February, and Mar 1.
    ASSERT_EQ(days.size(), 31u);
    EXPECT_EQ(days.front().period, QStringLiteral("2024-01-31"));
    // Index 0 is Jan 31, so Feb 1 is index 1 and Feb 29 is index 29.
    EXPECT_EQ(days[29].period, QStringLiteral("2024-02-29"));
    EXPECT_EQ(nonEmpty(days), (std::map<QString, QString>{{"2024-01-31", u8(Purchase)},
                                                          {"2024-02-10", u8(Payment)},
                                                          {"2024-02-29", u8(Feb29)},
                                                          {"2024-03-01", u8(Mar1)}}));

    // Monthly from the 31st: January, February and March, each whole month.
    const auto months = computePeriodReport(db, ReportPeriod::Month, from, to, {});
    ASSERT_EQ(months.size(), 3u);
    // February merges the payment of the 10th with the documents of the 29th, so a month totals
    // its days.
    EXPECT_EQ(nonEmpty(months), (std::map<QString, QString>{{"2024-01", u8(Purchase)},
                                                            {"2024-02", u8(FebMonth)},
                                                            {"2024-03", u8(Mar1)}}));

    // Yearly: the whole of 2023 and of 2024, whatever day the range starts on.
    const auto years = computePeriodReport(db, ReportPeriod::Year, QDate(2023, 12, 31), QDate(2024, 1, 1), {});
    // The range covers only two days, yet it yields two whole years.
    ASSERT_EQ(years.size(), 2u);
    EXPECT_EQ(render(years[0]), u8(Sales2023));
    EXPECT_EQ(years[1].period, QStringLiteral("2024"));
    // Every 2024 document falls between Jan 31 and Mar 1, so the 2024 year row must equal the sum
    // of all 31 daily rows.
    EXPECT_EQ(totalOf({years[1]}), totalOf(days));
}

TEST(PeriodReport, FiltersApplyOnlyToTheSourcesThatCarryThem)
{
    ReportStore r;
    // total sums the yearly rows for 2023–2024, which covers every fixture document, so each case
    // compares grand totals.
    const auto total = [&](const ReportFilters &f) {
        return totalOf(computePeriodReport(*r.s.db, ReportPeriod::Year, QDate(2023, 1, 1), QDate(2024, 12, 31), f));
    };
    const QString everything = total({});
    // XS1=49 is both live sales, 24.5 each; the held sale of 2024-03-01 adds nothing.
    EXPECT_EQ(everything, u8("CG1=29.5 CG2=10 CG3=19.5 CG4=3.5 CG5=1 CT1=29.5 CT2=5 CT3=24.5 CT4=3.5 CT5=1 FK1=50 "
                             "FK2=1 XS1=49 XS2=9 XS3=40 XS4=7 XS5=2 XT1=29.5 XT2=9.5 XT3=20 XT4=3.5 XT5=1 SK1=30 "
                             "SK2=1 BS1=9.8 BS2=3.5 BS3=1 BY1=9.8 BY2=3.5 BY3=1"));
    // The handler case expects only the sale saved with 掌柜. No document was entered by 某人, so that
    // case renders empty.
    const struct {
        const char *name;
        ReportFilters filters;
        const char *expected;
    } cases[] = {
        // Receipts and payments count for every warehouse.
        {"warehouse", {u8("二号库"), {}, {}, {}},
         "CT1=29.5 CT2=5 CT3=24.5 CT4=3.5 CT5=1 FK1=50 FK2=1 SK1=30 SK2=1 BY1=9.8 BY2=3.5 BY3=1"},
        {"handler", {{}, u8("掌柜"), {}, {}}, "XS1=24.5 XS2=4.5 XS3=20 XS4=3.5 XS5=1"},
        {"user nobody", {{}, {}, u8("某人"), {}}, ""},
        // Losses and surpluses count for every account.
        {"account", {{}, {}, {}, u8("银行")}, "SK1=30 SK2=1 BS1=9.8 BS2=3.5 BS3=1 BY1=9.8 BY2=3.5 BY3=1"},
    };
    // Each case's name goes into its failure message.
    for (const auto &c : cases)
        EXPECT_EQ(total(c.filters), u8(c.expected)) << c.name;
    // Every document was entered by 系统管理员, so filtering on that user changes nothing.
    EXPECT_EQ(total({{}, {}, u8("系统管理员"), {}}), everything);
}

TEST(PeriodReport, PeriodsAreCalendarStepsFromTheFromDate)
{
    // Month keys follow the calendar month of each step. Starting on 2023-01-31 does not skip
    // February, and a range crossing a year end rolls on into the new year.
    const struct {
        ReportPeriod period;
        QDate from, to;
        const char *keys;
    } cases[] = {
        {ReportPeriod::Month, {2023, 1, 31}, {2023, 3, 1}, "2023-01 2023-02 2023-03"},
        {ReportPeriod::Month, {2023, 1, 1}, {2023, 3, 31}, "2023-01 2023-02 2023-03"},
        {ReportPeriod::Month, {2023, 11, 30}, {2024, 2, 1}, "2023-11 2023-12 2024-01 2024-02"},
        {ReportPeriod::Day, {2023, 12, 30}, {2024, 1, 2}, "2023-12-30 2023-12-31 2024-01-01 2024-01-02"},
        {ReportPeriod::Day, {2024, 2, 28}, {2024, 3, 1}, "2024-02-28 2024-02-29 2024-03-01"},
        {ReportPeriod::Year, {2022, 12, 31}, {2024, 1, 1}, "2022 2023 2024"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(reportPeriods(c.period, c.from, c.to).join(u' '), QString::fromLatin1(c.keys))
            << c.from.toString(Qt::ISODate).toStdString();

    const QDate work(2024, 3, 31);
    // The initial daily range starts one month back, plus a day. For 2024-03-31, a month back is
    // clamped to 2024-02-29, and a day later gives 2024-03-01. The month range runs over the
    // twelve months ending with the work date's month; the year range covers the previous and
    // current calendar years.
    EXPECT_EQ(initialReportDates(ReportPeriod::Day, work), std::make_pair(QDate(2024, 3, 1), work));
    EXPECT_EQ(initialReportDates(ReportPeriod::Month, work), std::make_pair(QDate(2023, 4, 1), QDate(2024, 3, 31)));
    EXPECT_EQ(initialReportDates(ReportPeriod::Year, work), std::make_pair(QDate(2023, 1, 1), QDate(2024, 12, 31)));
    // For 2024-03-15, a month back gives 2024-02-15, and a day later gives 2024-02-16.
    EXPECT_EQ(initialReportDates(ReportPeriod::Day, QDate(2024, 3, 15)).first, QDate(2024, 2, 16));
}

TEST(PeriodReport, RunReplacesUbbWholeOrNotAtAll)
{
    ReportStore r;
    Database &db = *r.s.db;
    // shown reads back what UBB holds, through the period's list definition, apart from the
    // computation.
    const auto shown = [&](ReportPeriod p) { return runList(db, periodReportListDef(p)).rows; };

    // February 2024 has 29 days, so 29 rows are written, and that count is returned.
    ASSERT_EQ(*runPeriodReport(db, ReportPeriod::Day, QDate(2024, 2, 1), QDate(2024, 2, 29), {}), 29);
    RowSet days = shown(ReportPeriod::Day);
    ASSERT_EQ(days.size(), 29);
    EXPECT_EQ(days.text(0, 0), QStringLiteral("2024-02-29")); // newest first
    EXPECT_EQ(days.columns[1].name, u8("采购合计"));
    // Row 0 is Feb 29, whose sale gives XS1 24.5 and XS5 1. Row 1, Feb 28, had nothing, yet it is
    // stored with zeros.
    EXPECT_EQ(days.text(0, QStringLiteral("XS1")), QStringLiteral("24.5"));
    EXPECT_EQ(days.text(0, QStringLiteral("XS5")), QStringLiteral("1"));
    EXPECT_EQ(days.text(1, QStringLiteral("XS1")), QStringLiteral("0"));

    // A reversed range is refused before anything is touched.
    const Result<int> reversed = runPeriodReport(db, ReportPeriod::Month, QDate(2024, 3, 2), QDate(2024, 3, 1), {});
    ASSERT_FALSE(reversed.ok());
    EXPECT_EQ(reversed.refusal().message, u8("营业日期 选择错误，请重新选择！"));
    // The 29 daily rows are still there, so nothing was cleared.
    EXPECT_EQ(shown(ReportPeriod::Day).size(), 29);

    // A failure while writing leaves the last complete report.
    test::failWrites(db, "fail_bb", "INSERT ON UBB", "NEW.theDate = '2024-02'");
    EXPECT_THROW((void)runPeriodReport(db, ReportPeriod::Month, QDate(2024, 1, 1), QDate(2024, 3, 1), {}), DbError);
    // The trigger must be removed, or the next run would fail the same way.
    test::stopFailing(db, "fail_bb");
    EXPECT_EQ(shown(ReportPeriod::Day).size(), 29);

    // The monthly report then replaces the daily rows.
    ASSERT_EQ(*runPeriodReport(db, ReportPeriod::Month, QDate(2024, 1, 1), QDate(2024, 3, 1), {}), 3);
    // Rows are newest first (2024-03, 2024-02, 2024-01), so row 1 is February.
    EXPECT_EQ(shown(ReportPeriod::Month).text(1, 0), QStringLiteral("2024-02"));
}

// Many documents of every source on random dates (some not dates at all), with held, deleted
// and filtered ones mixed in: the grouped computation must give what period-by-period gives.
TEST(PeriodReport, GroupedComputationEqualsPeriodByPeriod)
{
    TestStore s;
    // The documents are bare header rows inserted straight into their tables, so the book check is
    // skipped.
    s.skipBookCheck("header rows written without their lines and postings");
    Database &db = *s.db;
    // A fixed seed gives the same documents on every run, so a failure reproduces.
    QRandomGenerator rng(7);
    const QStringList wares{u8("商品仓库"), u8("二号库")}, people{u8("店小二"), u8("掌柜")}, accounts{u8("现金"), u8("银行")};
    const auto pick = [&](const QStringList &l) { return l[int(rng.bounded(l.size()))]; };
    const auto date = [&]() -> QString {
        // About one date in fifty is invalid text, either 2023-02-30 or a bare month, and both
        // computations must treat it alike.
        if (rng.bounded(50) == 0)
            return rng.bounded(2) ? QStringLiteral("2023-02-30") : QStringLiteral("2023-05");
        // Other dates fall within 800 days of 2022-11-01, which spans the ranges of the cases
        // below.
        return QDate(2022, 11, 1).addDays(rng.bounded(800)).toString(Qt::ISODate);
    };
    // All 1500 iterations go into one transaction, committed once the loop ends.
    Transaction tx(db);
    for (int i = 0; i < 1500; ++i) {
        const auto amount = [&] { return qint64(rng.bounded(1000000)); };
        // A document is deleted when bounded(10) gives 0, about one in ten, and held when
        // bounded(8) gives 0.
        const QString del = rng.bounded(10) ? u8("否") : u8("是");
        const QString held = rng.bounded(8) ? u8("否") : u8("是");
        // Purchases and sales returns owe theYF, the other two theYS; only purchases and sales can be held.
        for (const auto &[table, owed, holds] : {std::tuple{"UJH", "theYF", true}, std::tuple{"UXS", "theYS", true},
                                                 std::tuple{"UCG_O", "theYS", false}, std::tuple{"UXS_O", "theYF", false}})
            if (rng.bounded(holds ? 2 : 3) == 0)
                db.exec(QStringLiteral("INSERT INTO %1 (myDate, theDel, theHJ, theSJ, %2, theCount, WName, UName, IName, "
                                       "AName%3) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '系统管理员', ?%4)")
                            .arg(QString::fromLatin1(table), QString::fromLatin1(owed),
                                 holds ? QStringLiteral(", theYC") : QString(), holds ? QStringLiteral(", ?") : QString()),
                        QVariantList{date(), del, amount(), amount(), amount(), amount(), pick(wares), pick(people),
                                     pick(accounts)} +
                            (holds ? QVariantList{held} : QVariantList{}));
        // Receipts, payments and the loss-or-surplus rows each come with a one-in-three chance per
        // iteration.
        if (rng.bounded(3) == 0)
            db.exec(QStringLiteral("INSERT INTO USK (myDate, theDel, theSK, UName, IName, AName) VALUES (?, ?, ?, ?, '系统管理员', ?)"),
                    {date(), del, amount(), pick(people), pick(accounts)});
        if (rng.bounded(3) == 0)
            db.exec(QStringLiteral("INSERT INTO UFK (myDate, theDel, theFK, UName, IName, AName) VALUES (?, ?, ?, ?, '系统管理员', ?)"),
                    {date(), del, amount(), pick(people), pick(accounts)});
        // UBS or UBY is picked with equal chance.
        if (rng.bounded(3) == 0)
            db.exec(QStringLiteral("INSERT INTO %1 (myDate, theDel, theSum, theCount, WName, UName, IName) "
                                   "VALUES (?, ?, ?, ?, ?, ?, '系统管理员')")
                        .arg(rng.bounded(2) ? QStringLiteral("UBS") : QStringLiteral("UBY")),
                    {date(), del, amount(), amount(), pick(wares), pick(people)});
    }
    tx.commit();

    // The cases cover all three periods, ranges starting on month ends, every filter field, and a
    // range with empty periods at both ends.
    const struct {
        ReportPeriod period;
        QDate from, to;
        ReportFilters filters;
    } cases[] = {
        {ReportPeriod::Day, {2023, 1, 31}, {2023, 4, 2}, {}},
        {ReportPeriod::Day, {2022, 12, 20}, {2023, 1, 10}, {u8("二号库"), u8("掌柜"), {}, u8("银行")}},
        {ReportPeriod::Month, {2023, 1, 31}, {2023, 8, 1}, {}},
        {ReportPeriod::Month, {2022, 10, 31}, {2025, 2, 1}, {{}, {}, u8("系统管理员"), u8("现金")}}, // empty months at both ends
        {ReportPeriod::Month, {2023, 5, 15}, {2023, 5, 16}, {u8("商品仓库"), {}, {}, {}}},
        {ReportPeriod::Year, {2021, 12, 31}, {2025, 1, 1}, {}},
        {ReportPeriod::Year, {2023, 6, 1}, {2023, 6, 1}, {{}, u8("店小二"), {}, {}}},
    };
    for (const auto &c : cases) {
        const auto grouped = computePeriodReport(db, c.period, c.from, c.to, c.filters);
        // The two computations must agree row for row, including period keys and zero rows.
        EXPECT_EQ(grouped, computePeriodReportByPeriod(db, c.period, c.from, c.to, c.filters))
            << int(c.period) << ' ' << c.from.toString(Qt::ISODate).toStdString();
        // A non-empty total stops a case from passing trivially with both sides empty.
        EXPECT_FALSE(totalOf(grouped).isEmpty());
    }
}

} // namespace
} // namespace qv::test
