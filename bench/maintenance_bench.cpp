// The book check over the whole synthetic store: every rule, as "qorvan check" runs it; and
// what each kind of rule costs, summed over the tables it runs on.
#include "benchstore.h"

#include "maintenance/bookcheck.h"
#include "maintenance/bookfile.h"

#include <benchmark/benchmark.h>
#include <ctime>
#include <map>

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

// The same check of a book with one fault: the last movement of the last document is off
// by one unit (written in a transaction that is rolled back, so the store stays as it was).
void BM_checkBookOneFault(benchmark::State &state)
{
    Database &db = store().db;
    Transaction tx(db);
    db.exec(QStringLiteral("UPDATE SList SET ICount = ICount + 10000 WHERE ID = (SELECT MAX(ID) FROM SList)"));
    for (auto _ : state) {
        const BookCheck check = checkBook(db);
        if (check.count(FindingLevel::Fault) != 2) { // the document's movement and its stock
            state.SkipWithError(summaryLine(check).toStdString().c_str());
            break;
        }
        state.SetLabel(summaryLine(check).toStdString());
    }
}
BENCHMARK(BM_checkBookOneFault)->Unit(benchmark::kMillisecond)->UseRealTime();

double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Thread CPU milliseconds per round of each finding the check looks for (the rule run on
// every table it concerns), as counters named by the finding.
void BM_checkBookRuleByRule(benchmark::State &state)
{
    Database &db = store().db;
    std::map<QString, double> seconds;
    for (auto _ : state) {
        double started = 0;
        bool before = true;
        checkBookRuleByRule(db, [&](const BookRule &rule) {
            if (before)
                started = threadSeconds();
            else
                seconds[rule.finding] += threadSeconds() - started;
            before = !before;
        });
    }
    for (const auto &[finding, s] : seconds)
        state.counters[finding.toStdString()] = s * 1e3 / double(state.iterations());
}
BENCHMARK(BM_checkBookRuleByRule)->Unit(benchmark::kMillisecond)->UseRealTime();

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
