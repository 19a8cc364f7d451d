// The spreadsheet export of a long list: a hundred thousand sales lines in fourteen columns,
// written as a workbook, beside the time of reading the same rows from the store. The resident
// memory of the process is sampled while the workbook is written.
#include "benchstore.h"

#include "export/exportlist.h"
#include "trade/details.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <unistd.h>

using namespace qv;
using namespace qv::bench;

namespace {

constexpr int Rows = 100000;
constexpr int Columns = 14;

// The sales detail limited to its newest hundred thousand lines.
ListDef longList()
{
    ListDef l = detailListDef(DocKind::Sales);
    l.orderBy += QStringLiteral(" LIMIT %1").arg(Rows);
    return l;
}

// Its export with the first fourteen columns of its sheet: dates, numbers, names, telephones,
// goods numbers, prices, discounts, quantities and amounts.
ExportJob job(const ListResult &r)
{
    const ListDef l = longList();
    ExportJob j{QStringLiteral("东街店销售出库明细表"), *l.exportLayout, r.rows, exportTotals(l, r.sums), {}};
    j.layout.columns.resize(Columns);
    return j;
}

double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

void BM_ExportReadRows(benchmark::State &state)
{
    const ListDef l = longList();
    int rows = 0;
    for (auto _ : state) {
        const ListResult r = runList(store().db, l);
        rows = r.rows.size();
        benchmark::DoNotOptimize(r.sums);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ExportReadRows)->Unit(benchmark::kMillisecond);

void BM_ExportWriteWorkbook(benchmark::State &state)
{
    const ExportJob j = job(runList(store().db, longList()));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("export.xlsx"));
    const double before = residentMb();
    double peak = before;
    const ExportProgress sample = [&peak](int, int) {
        peak = std::max(peak, residentMb());
        return true;
    };
    for (auto _ : state) {
        if (ExportList(path, j, sample) != ExportOutcome::Written)
            state.SkipWithError("the workbook was not written");
        peak = std::max(peak, residentMb());
        QFile::remove(path);
    }
    state.counters["rows"] = j.rows.size();
    state.counters["columns"] = int(j.layout.columns.size()) + 1; // and the serial column
    state.counters["resident_mb"] = peak;
    state.counters["resident_added_mb"] = peak - before;
}
BENCHMARK(BM_ExportWriteWorkbook)->Unit(benchmark::kMillisecond);

} // namespace
