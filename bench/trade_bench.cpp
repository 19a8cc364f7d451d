// The trade document save on a big book: a full 99-line sales issue (stock check, line costs,
// stock, movements, receipt, balance, money log), measured beside the same rows written through
// the engine's C interface, and a full 99-line purchase receipt costed by moving weighted
// average. Each round saves inside a transaction that is rolled back
// afterwards (outside the timing), so every round meets the same book; the final commit of
// a real save is therefore not in these figures (BM_PostingRoundCommitted shows its cost).
#include "benchstore.h"
#include "salesreference.h"
#include "tradesample.h"

#include "common/money.h"
#include "trade/tradedelete.h"
#include "trade/tradesave.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <ctime>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <vector>

using namespace qv;
using namespace qv::bench;

namespace {

constexpr int Lines = 99;

struct TradeSamples {
    TradeDocument sales, purchase;
    Session salesSession, purchaseSession;
} trade;

[[maybe_unused]] const int sampled = addSetup([] {
    Database &db = store().db;
    const QString warehouse = busiestWarehouse(db);
    trade.sales = sampleTradeDocument(db, store().session, warehouse, QStringLiteral("供应商"), true, Lines);
    trade.purchase = sampleTradeDocument(db, store().session, warehouse, QStringLiteral("客户"), false, Lines);
    trade.salesSession = store().session;
    trade.salesSession.options.AllowNegative = false; // the stock check runs on every line
    trade.purchaseSession = store().session;
    trade.purchaseSession.options.CostMethod = QStringLiteral("移动加权平均");
});

// The sampled 99-line document of a kind and the session it is saved in; nothing when the
// store could not give one (the case is skipped, saying why).
std::optional<std::pair<const TradeDocument *, const Session *>> sample(benchmark::State &state, DocKind kind)
{
    const bool sales = kind == DocKind::Sales;
    const TradeDocument &doc = sales ? trade.sales : trade.purchase;
    if (doc.lines.size() != size_t(Lines) || doc.header.partnerId == 0) {
        state.SkipWithError("the store has too few stocked goods or no partner");
        return std::nullopt;
    }
    return std::pair{&doc, sales ? &trade.salesSession : &trade.purchaseSession};
}

// CPU time of this thread: the machine is shared, and a pair of runs should differ by their
// own work only, not by the time another process held the processor.
double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// The sales issue is measured beside its limit: the same rows read and written through the
// engine's C interface (bench/salesreference.h), one run of each per round, in turns, both
// rolled back. limit_ratio is the median of the rounds' ratios of thread CPU time. That reference
// speaks to a book file only: on a server book the save is timed alone (qorvan_server_bench
// sets it beside its own reference).
void BM_SaveTradeDocument(benchmark::State &state, DocKind kind)
{
    BenchStore &s = store();
    const auto picked = sample(state, kind);
    if (!picked)
        return;
    const TradeDocument &doc = *picked->first;
    const Session &session = *picked->second;
    std::unique_ptr<SalesReference> reference;
    ReferenceSale sale;
    if (kind == DocKind::Sales && !s.db.onServer()) {
        reference = std::make_unique<SalesReference>(static_cast<sqlite3 *>(s.db.engineHandle()));
        sale = referenceSale(doc, session);
    }
    std::vector<double> saves, limits, ratios;
    QString number;
    // One run of the reference, untimed by the case itself; false when it failed.
    const auto runReference = [&](double &seconds) {
        Transaction tx(s.db); // rolled back
        const double start = threadSeconds();
        const std::string n = reference->save(sale);
        seconds = threadSeconds() - start;
        if (!number.isEmpty() && n != number.toStdString()) {
            state.SkipWithError("the reference numbered the sale differently");
            return false;
        }
        return true;
    };
    bool referenceFirst = false;
    for (auto _ : state) {
        double limit = 0;
        if (reference && referenceFirst) {
            state.PauseTiming();
            const bool ok = runReference(limit);
            state.ResumeTiming();
            if (!ok)
                break;
        }
        auto tx = std::make_unique<Transaction>(s.db);
        const double start = threadSeconds();
        const Result<TradeSaved> r = saveTradeDocument(s.db, session, kind, doc);
        s.db.settleWrites(); // a server's answers to the save's writes are part of it
        const double saved = threadSeconds() - start;
        if (!r) {
            state.SkipWithError(r.refusal().message.toStdString().c_str());
            break;
        }
        number = r->number;
        state.PauseTiming();
        tx.reset(); // rolled back: the next round meets the same book
        bool ok = true;
        if (reference && !referenceFirst)
            ok = runReference(limit);
        state.ResumeTiming();
        if (!ok)
            break;
        if (reference) {
            saves.push_back(saved);
            limits.push_back(limit);
            ratios.push_back(limit > 0 ? saved / limit : 0);
            referenceFirst = !referenceFirst;
        }
    }
    state.SetLabel(number.toStdString());
    state.counters["lines"] = Lines;
    if (reference && !ratios.empty()) {
        state.counters["limit_ratio"] = median(ratios);
        state.counters["save_cpu_ms"] = median(saves) * 1e3;
        state.counters["limit_cpu_ms"] = median(limits) * 1e3;
    }
}
BENCHMARK_CAPTURE(BM_SaveTradeDocument, sales_issue_99_lines, DocKind::Sales)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveTradeDocument, purchase_receipt_99_lines_moving_average, DocKind::Purchase)
    ->Unit(benchmark::kMillisecond);

// Deleting a posted 99-line document: the save is made untimed inside the same outer
// transaction, and both are rolled back for the next round.
void BM_DeleteTradeDocument(benchmark::State &state, DocKind kind)
{
    BenchStore &s = store();
    const auto picked = sample(state, kind);
    if (!picked)
        return;
    const TradeDocument &doc = *picked->first;
    const Session &session = *picked->second;
    for (auto _ : state) {
        state.PauseTiming();
        auto tx = std::make_unique<Transaction>(s.db);
        const Result<TradeSaved> saved = saveTradeDocument(s.db, session, kind, doc);
        if (!saved) {
            state.SkipWithError(saved.refusal().message.toStdString().c_str());
            break;
        }
        s.db.settleWrites(); // the save's writes answered before the delete is timed
        state.ResumeTiming();
        const Result<int> deleted = deleteTradeDocument(s.db, session, kind, saved->number, BelowZeroConsent::NotGiven);
        if (!deleted) {
            state.SkipWithError(deleted.refusal().message.toStdString().c_str());
            break;
        }
        s.db.settleWrites();
        state.PauseTiming();
        tx.reset();
        state.ResumeTiming();
    }
    state.counters["lines"] = Lines;
}
BENCHMARK_CAPTURE(BM_DeleteTradeDocument, sales_issue_99_lines, DocKind::Sales)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DeleteTradeDocument, purchase_receipt_99_lines, DocKind::Purchase)->Unit(benchmark::kMillisecond);

} // namespace
