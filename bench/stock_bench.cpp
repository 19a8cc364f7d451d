// The stock documents and the stock query on the synthetic store: a 99-line transfer saved
// and deleted (each round rolled back outside the timing, as the trade saves are measured, so
// it compares with BM_SaveTradeDocument/sales_issue_99_lines), the stock query over all its
// rows and over every goods in every warehouse, and the alert test made at start-up.
#include "benchstore.h"

#include "app/store.h"
#include "common/money.h"
#include "stock/stockdelete.h"
#include "stock/stockquery.h"
#include "stock/stocksave.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

using namespace qv;
using namespace qv::bench;

namespace {

constexpr int Lines = 99;

struct StockSamples {
    StockDocument transfer;
    Session session;
} sample;

[[maybe_unused]] const int sampled = addSetup([] {
    Database &db = store().db;
    const QStringList wares = db.texts(QStringLiteral("SELECT WName FROM UKC GROUP BY WName ORDER BY COUNT(*) DESC"));
    if (wares.size() < 2)
        return;
    StockDocument &doc = sample.transfer;
    doc.header.date = QDate::fromString(store().session.WorkDate, QStringLiteral("yyyy-MM-dd"));
    doc.header.source = wares[0];
    doc.header.warehouse = wares[1];
    doc.header.handler = store().session.DefHandler.isEmpty() ? QStringLiteral("店小二") : store().session.DefHandler;
    QSqlQuery g = db.exec(QStringLiteral("SELECT S.ID, S.theNum, S.theName, S.theJH FROM UKC K JOIN SShop S ON S.ID = "
                                         "K.SID WHERE K.WName = ? AND K.theCount >= ? AND S.theDel = '否' "
                                         "ORDER BY K.ID % 97, K.ID LIMIT ?"),
                          {wares[0], Money::units(2).toDb(), Lines});
    while (g.next()) {
        TradeLine l;
        l.row = int(doc.lines.size()) + 1;
        l.goodsId = g.value(0).toInt();
        l.code = g.value(1).toString();
        l.name = g.value(2).toString();
        l.price = Money::fromDb(g.value(3)).toString();
        l.quantity = QStringLiteral("1.5");
        doc.lines.push_back(l);
    }
    sample.session = store().session;
    sample.session.options.AllowNegative = false; // the stock check runs on every line
});

bool ready(benchmark::State &state)
{
    if (sample.transfer.lines.size() == size_t(Lines))
        return true;
    state.SkipWithError("the store has too few stocked goods or one warehouse");
    return false;
}

void BM_SaveTransfer(benchmark::State &state)
{
    if (!ready(state))
        return;
    BenchStore &s = store();
    QString number;
    for (auto _ : state) {
        auto tx = std::make_unique<Transaction>(s.db);
        const Result<StockSaved> r = saveStockDocument(s.db, sample.session, DocKind::Transfer, sample.transfer);
        if (!r) {
            state.SkipWithError(r.refusal().message.toStdString().c_str());
            break;
        }
        number = r->number;
        s.db.settleWrites(); // a server's answers to the save's writes are part of it
        state.PauseTiming();
        tx.reset(); // rolled back: the next round meets the same book
        state.ResumeTiming();
    }
    state.SetLabel(number.toStdString());
    state.counters["lines"] = Lines;
}
BENCHMARK(BM_SaveTransfer)->Name("BM_SaveTransfer/99_lines")->Unit(benchmark::kMillisecond);

void BM_DeleteTransfer(benchmark::State &state)
{
    if (!ready(state))
        return;
    BenchStore &s = store();
    for (auto _ : state) {
        state.PauseTiming();
        auto tx = std::make_unique<Transaction>(s.db);
        const Result<StockSaved> saved = saveStockDocument(s.db, sample.session, DocKind::Transfer, sample.transfer);
        if (!saved) {
            state.SkipWithError(saved.refusal().message.toStdString().c_str());
            break;
        }
        s.db.settleWrites(); // the save's writes answered before the delete is timed
        state.ResumeTiming();
        const Result<int> deleted = deleteStockDocument(s.db, sample.session, DocKind::Transfer, saved->number, BelowZeroConsent::NotGiven);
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
BENCHMARK(BM_DeleteTransfer)->Name("BM_DeleteTransfer/99_lines")->Unit(benchmark::kMillisecond);

// The stock query with no filter: every stock row with its value, count and totals. With
// `everyPair`, a row is added first (rolled back afterwards) for every goods in every
// warehouse that has none, so the list holds goods × warehouses rows.
void BM_StockQuery(benchmark::State &state, bool everyPair)
{
    BenchStore &s = store();
    std::unique_ptr<Transaction> tx;
    if (everyPair) {
        tx = std::make_unique<Transaction>(s.db);
        s.db.exec(QStringLiteral("INSERT INTO UKC (WName, SID, theCount, theCB) SELECT W.theName, S.ID, 0, 0 FROM SWare W, "
                                 "SShop S WHERE NOT EXISTS (SELECT 1 FROM UKC K WHERE K.WName = W.theName AND K.SID = S.ID)"));
    }
    const ListDef list = stockQueryListDef(s.session.options);
    int rows = 0;
    for (auto _ : state) {
        const ListResult r = runList(s.db, list, stockStateClause(StockState::All));
        rows = r.rows.size();
        benchmark::DoNotOptimize(r.sums);
    }
    state.counters["rows"] = rows;
}
BENCHMARK_CAPTURE(BM_StockQuery, all_rows, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StockQuery, every_goods_in_every_warehouse, true)->Unit(benchmark::kMillisecond);

// What the stock query window shows at once: its first rows (the rest are read between events).
void BM_StockQueryFirstRows(benchmark::State &state)
{
    BenchStore &s = store();
    const ListDef list = stockQueryListDef(s.session.options);
    const Condition where = stockStateClause(StockState::All);
    int rows = 0;
    for (auto _ : state) {
        ListReading reading(s.db, list, where);
        rows = reading.readMore(200).size();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_StockQueryFirstRows)->Unit(benchmark::kMillisecond);

// What the alert adds to start-up: the test, and when it is raised the list of the rows
// outside their limits.
void BM_StockAlertAtStartUp(benchmark::State &state)
{
    BenchStore &s = store();
    StoreOptions options = s.session.options;
    options.StockAlertOn = true;
    const ListDef list = stockQueryListDef(options);
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        if (stockAlertRaised(s.db, options))
            rows = runList(s.db, list, stockAlertCondition()).rows.size();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_StockAlertAtStartUp)->Unit(benchmark::kMillisecond);

} // namespace
