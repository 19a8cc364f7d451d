// The goods a thumbnail wall lists: every live goods item of the store, and the goods of a
// stock query's rows passed as one list of IDs. (Opening the wall itself is measured by
// qorvan_import_bench, which has the widgets.)
#include "benchstore.h"

#include "masterdata/picturegoods.h"

#include <benchmark/benchmark.h>

using namespace qv;
using namespace qv::bench;

namespace {

void BM_pictureWallAllGoods(benchmark::State &state)
{
    size_t goods = 0;
    for (auto _ : state) {
        goods = pictureWallGoods(store().db, Condition()).size();
        benchmark::DoNotOptimize(goods);
    }
    state.counters["goods"] = double(goods);
}
BENCHMARK(BM_pictureWallAllGoods)->Unit(benchmark::kMillisecond);

void BM_pictureWallOfStockRows(benchmark::State &state)
{
    QList<int> ids;
    for (const QString &id : store().db.texts(QStringLiteral("SELECT DISTINCT SID FROM UKC ORDER BY SID")))
        ids << id.toInt();
    size_t goods = 0;
    for (auto _ : state) {
        goods = pictureWallGoods(store().db, goodsIdFilter(ids)).size();
        benchmark::DoNotOptimize(goods);
    }
    state.counters["ids"] = double(ids.size());
    state.counters["goods"] = double(goods);
}
BENCHMARK(BM_pictureWallOfStockRows)->Unit(benchmark::kMillisecond);

} // namespace
