// The partner import on the synthetic store, where each new partner's opening is recorded
// against a book full of documents: 2000 partners, rolled back after each run. The rows are
// built in memory (reading workbooks is measured by qorvan_import_bench).
#include "benchstore.h"

#include "db/database.h"
#include "masterdata/imports.h"

#include <benchmark/benchmark.h>

using namespace qv;
using namespace qv::bench;

namespace {

WorkbookSheet partnerSheet(int rows)
{
    WorkbookSheet s;
    s.fileName = QStringLiteral("往来单位.xlsx");
    s.sheetName = QStringLiteral("Sheet1");
    s.headings = {QStringLiteral("单位类型"), QStringLiteral("单位名称"), QStringLiteral("联系人"),
                  QStringLiteral("联系电话"), QStringLiteral("地址"), QStringLiteral("备注")};
    const QString types[] = {QStringLiteral("客户"), QStringLiteral("供应商"), QStringLiteral("两者皆是")};
    for (int i = 0; i < rows; ++i)
        s.rows.push_back({i + 2,
                          {types[i % 3], QStringLiteral("导入单位%1").arg(i), QStringLiteral("联系人%1").arg(i % 97),
                           QStringLiteral("0571-%1").arg(80000000 + i), QStringLiteral("杭州"), QString()}});
    return s;
}

void BM_importPartners(benchmark::State &state)
{
    const WorkbookSheet sheet = partnerSheet(int(state.range(0)));
    int created = 0;
    for (auto _ : state) {
        // Everything the import writes is rolled back with the outer transaction.
        Transaction keepStoreAsItWas(store().db);
        const Result<PartnerImport> r = importPartners(store().db, store().session, sheet);
        created = r.ok() ? r->created : -1;
    }
    state.counters["created"] = created;
}
BENCHMARK(BM_importPartners)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
