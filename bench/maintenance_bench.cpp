// The book check over the whole synthetic store: every rule, as "qorvan check" runs it.
#include "benchstore.h"

#include "maintenance/bookcheck.h"
#include "maintenance/bookfile.h"

#include <benchmark/benchmark.h>

using namespace qv;
using namespace qv::bench;

namespace {

void BM_checkBook(benchmark::State &state)
{
    Database &db = store().db;
    for (auto _ : state) {
        const BookCheck check = checkBook(db);
        if (!check.sound()) {
            state.SkipWithError(summaryLine(check).toStdString().c_str());
            break;
        }
        state.SetLabel(summaryLine(check).toStdString());
    }
}
BENCHMARK(BM_checkBook)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// The quick engine check that runs in the background after login and before every backup.
namespace {

void BM_bookDamageQuickCheck(benchmark::State &state)
{
    Database &db = store().db;
    for (auto _ : state) {
        const QString damage = bookDamage(db.path());
        if (!damage.isEmpty()) {
            state.SkipWithError(damage.toStdString().c_str());
            break;
        }
    }
}
BENCHMARK(BM_bookDamageQuickCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
