// The trade management lists and detail queries over the synthetic store: a month and the
// whole store, the lines of one document, with their footers.
#include "benchstore.h"

#include "trade/details.h"
#include "trade/management.h"

#include <QDate>
#include <benchmark/benchmark.h>

using namespace qv;
using namespace qv::bench;

namespace {

// The filter covers the month up to the session's work date: a work date of 2024-03-15 gives
// myDate from 2024-02-15 to 2024-03-15.
std::map<QString, FilterValue> lastMonth()
{
    const QDate last = QDate::fromString(store().session.WorkDate, QStringLiteral("yyyy-MM-dd"));
    return {{QStringLiteral("myDate"), FilterValue(last.addMonths(-1), last)}};
}

// The condition is built once before the loop, so each round times only the query and its footer
// sums; the rows counter reports the count of the last round.
void run(benchmark::State &state, const ListDef &list, const std::map<QString, FilterValue> &ticked)
{
    const Condition where = listCondition(list, ticked);
    int rows = 0;
    for (auto _ : state) {
        const ListResult r = runList(store().db, list, where);
        rows = r.rows.size();
        // Keeps the footer sums from being optimised away when nothing reads them.
        benchmark::DoNotOptimize(r.sums);
    }
    state.counters["rows"] = rows;
}

// With month false, the empty filter map lists the whole store.
void BM_ManagementList(benchmark::State &state, DocKind kind, bool month)
{
    run(state, managementListDef(kind), month ? lastMonth() : std::map<QString, FilterValue>{});
}
// The captured name becomes part of the case name, e.g. BM_ManagementList/sales_month.
BENCHMARK_CAPTURE(BM_ManagementList, sales_month, DocKind::Sales, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ManagementList, sales_all, DocKind::Sales, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ManagementList, purchase_all, DocKind::Purchase, false)->Unit(benchmark::kMillisecond);

// What a window shows at once: the query started and its first rows read (the rest are read
// between events, the footer when the last row is in).
void BM_FirstRows(benchmark::State &state, const ListDef &list, bool month)
{
    // Unlike run, only the start of the query and one batch of up to 200 rows are timed; the rest
    // are never read.
    const Condition where = listCondition(list, month ? lastMonth() : std::map<QString, FilterValue>{});
    int rows = 0;
    for (auto _ : state) {
        ListReading reading(store().db, list, where);
        // Shorter lists give a rows counter below 200.
        rows = reading.readMore(200).size();
    }
    state.counters["rows"] = rows;
}
BENCHMARK_CAPTURE(BM_FirstRows, sales_management_all, managementListDef(DocKind::Sales), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstRows, sales_management_month, managementListDef(DocKind::Sales), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstRows, sales_detail_all, detailListDef(DocKind::Sales), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstRows, sales_detail_month, detailListDef(DocKind::Sales), true)->Unit(benchmark::kMillisecond);

void BM_ManagementLines(benchmark::State &state)
{
    Database &db = store().db;
    // The sales document with the highest ID is picked, and its number is looked up once outside
    // the timed loop.
    const QString number = db.scalar(QStringLiteral("SELECT theNum FROM UXS ORDER BY ID DESC LIMIT 1")).toString();
    int rows = 0;
    for (auto _ : state) {
        const RowSet lines = managementLines(db, DocKind::Sales, number);
        const RowSet money = managementMoneyRows(db, DocKind::Sales, number);
        // The counter adds the document's goods lines to its money rows.
        rows = lines.size() + money.size();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ManagementLines)->Unit(benchmark::kMillisecond);

// Times the same path as the management lists through run, but with the line-by-line detail
// definition.
void BM_DetailQuery(benchmark::State &state, DocKind kind, bool month)
{
    run(state, detailListDef(kind), month ? lastMonth() : std::map<QString, FilterValue>{});
}
BENCHMARK_CAPTURE(BM_DetailQuery, sales_month, DocKind::Sales, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DetailQuery, sales_all, DocKind::Sales, false)->Unit(benchmark::kMillisecond);

} // namespace
