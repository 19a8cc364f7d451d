// The reports on the synthetic store: the daily report over the last year and the yearly
// report over every year, each computed the grouped way (and written to UBB, committed) and,
// side by side, period by period with eight queries each; the movement record of the busiest
// goods item, the money flow log of the last month, and the sales statistics of the last year
// grouped by goods.
#include "benchstore.h"

#include "db/database.h"
#include "lists/listdef.h"
#include "reports/ledgerlists.h"
#include "reports/periodreport.h"
#include "reports/statistics.h"
#include "synthstore.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace qv;
using namespace qv::bench;

namespace {

struct ReportSamples {
    int busyGoods = 0;
    qint64 busyMovements = 0;
    QDate firstDay;
} sample;

[[maybe_unused]] const int sampled = addSetup([] {
    Database &db = store().db;
    QSqlQuery q = db.exec(QStringLiteral("SELECT SID, COUNT(*) AS n FROM SList GROUP BY SID ORDER BY n DESC LIMIT 1"));
    if (q.next()) {
        sample.busyGoods = q.value(0).toInt();
        sample.busyMovements = q.value(1).toLongLong();
    }
    sample.firstDay = QDate::fromString(db.scalar(QStringLiteral("SELECT MIN(myDate) FROM UXS")).toString(), Qt::ISODate);
});

const QDate last = synthLastDay();

void BM_DailyReportYear(benchmark::State &state)
{
    for (auto _ : state) {
        const Result<int> n = runPeriodReport(store().db, ReportPeriod::Day, last.addYears(-1).addDays(1), last, {});
        benchmark::DoNotOptimize(n.ok());
    }
    state.counters["periods"] = 365;
}
BENCHMARK(BM_DailyReportYear)->Unit(benchmark::kMillisecond);

void BM_DailyReportYearByPeriod(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            computePeriodReportByPeriod(store().db, ReportPeriod::Day, last.addYears(-1).addDays(1), last, {}).size());
}
BENCHMARK(BM_DailyReportYearByPeriod)->Unit(benchmark::kMillisecond)->Iterations(2);

// The whole of the period-by-period way: UBB emptied, then for each period its eight queries
// and its row inserted on its own, each statement committed as it runs.
void BM_DailyReportYearByPeriodWithInserts(benchmark::State &state)
{
    Database &db = store().db;
    const QStringList columns = reportColumnNames();
    const QString insert = QStringLiteral("INSERT INTO UBB (theDate, %1) VALUES (?%2)")
                               .arg(columns.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(ReportValues));
    for (auto _ : state) {
        db.exec(QStringLiteral("DELETE FROM UBB"));
        for (QDate day = last.addYears(-1).addDays(1); day <= last; day = day.addDays(1))
            for (const ReportRow &r : computePeriodReportByPeriod(db, ReportPeriod::Day, day, day, {})) {
                QVariantList values{r.period};
                for (qint64 v : r.values)
                    values << v;
                db.exec(insert, values);
            }
    }
}
BENCHMARK(BM_DailyReportYearByPeriodWithInserts)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_YearlyReportAll(benchmark::State &state)
{
    for (auto _ : state) {
        const Result<int> n = runPeriodReport(store().db, ReportPeriod::Year, sample.firstDay, last, {});
        benchmark::DoNotOptimize(n.ok());
    }
}
BENCHMARK(BM_YearlyReportAll)->Unit(benchmark::kMillisecond);

void BM_YearlyReportAllByPeriod(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            computePeriodReportByPeriod(store().db, ReportPeriod::Year, sample.firstDay, last, {}).size());
}
BENCHMARK(BM_YearlyReportAllByPeriod)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_MonthlyReportAll(benchmark::State &state)
{
    for (auto _ : state) {
        const Result<int> n = runPeriodReport(store().db, ReportPeriod::Month, sample.firstDay, last, {});
        benchmark::DoNotOptimize(n.ok());
    }
}
BENCHMARK(BM_MonthlyReportAll)->Unit(benchmark::kMillisecond);

void BM_MovementRecordBusyGoods(benchmark::State &state)
{
    const ListDef def = movementListDef();
    for (auto _ : state)
        benchmark::DoNotOptimize(runList(store().db, def, movementCondition(sample.busyGoods)).rows.size());
    state.counters["rows"] = double(sample.busyMovements);
}
BENCHMARK(BM_MovementRecordBusyGoods)->Unit(benchmark::kMillisecond);

void BM_MoneyFlowLogMonth(benchmark::State &state)
{
    const ListDef def = moneyFlowListDef();
    const Condition where = listCondition(def, {{QStringLiteral("theDate"), FilterValue(last.addMonths(-1), last)}});
    qint64 rows = 0;
    for (auto _ : state)
        rows = runList(store().db, def, where).rows.size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_MoneyFlowLogMonth)->Unit(benchmark::kMillisecond);

void BM_SalesStatisticsYearByGoods(benchmark::State &state)
{
    const StatisticsForm &form = statisticsForm(DocKind::Sales);
    const Condition where =
        listCondition(statisticsListDef(form), {{QStringLiteral("myDate"), FilterValue(last.addYears(-1), last)}});
    qint64 groups = 0;
    for (auto _ : state)
        groups = statisticsRows(store().db, form, statisticsGrouping(form, QStringLiteral("商品名称")), where).size();
    state.counters["groups"] = double(groups);
}
BENCHMARK(BM_SalesStatisticsYearByGoods)->Unit(benchmark::kMillisecond);

} // namespace
