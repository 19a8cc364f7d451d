// Printing to PDF over the synthetic store: a 60-line purchase receipt (two pages: read its
// rows, lay it out, write the file) and a run of 1,000 barcode labels. The receipt is written
// inside a transaction rolled back after the case, so the store stays as it was.
#include "benchstore.h"

#include "db/database.h"
#include "printing/printroutines.h"
#include "printing/reportrenderer.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace qv;
using namespace qv::bench;

namespace {

const QString Number = QStringLiteral("CG991231-9999");

// A purchase receipt of `lines` lines over the store's first goods and partner, as rows only.
void writeReceipt(Database &db, int lines)
{
    const QVariant partner = db.scalar(QStringLiteral("SELECT min(ID) FROM SUnits"));
    db.exec(QStringLiteral("INSERT INTO UJH (theDate, theNum, UID, MName, theDel, theHJ, theSJ, theYF, AName, WName, "
                           "UName, IName, Remark, theCount, theDX, myDate) SELECT '2024-03-15', ?, ID, theName, '否', "
                           "?, 0, ?, '现金', '商品仓库', '店小二', '系统管理员', '', ?, '壹佰元整', '2024-03-15' "
                           "FROM SUnits WHERE ID = ?"),
            {Number, qlonglong(lines) * 123450000, qlonglong(lines) * 123450000, qlonglong(lines) * 10000, partner});
    QSqlQuery goods = db.exec(QStringLiteral("SELECT ID FROM SShop ORDER BY ID LIMIT ?"), {lines});
    int row = 0;
    while (goods.next())
        db.exec(QStringLiteral("INSERT INTO UJH_List (theNum, SID, thePrice, theCount, theSum, Remark, theBH) "
                               "VALUES (?, ?, 123450000, 10000, 123450000, '', ?)"),
                {Number, goods.value(0), ++row});
}

void BM_PrintPurchaseReceiptToPdf(benchmark::State &state)
{
    Database &db = store().db;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cg.pdf"));
    Transaction tx(db); // never committed
    writeReceipt(db, int(state.range(0)));
    int pages = 0;
    for (auto _ : state) {
        const Result<ReportData> data = documentPrintData(db, PrintRoutine::PrintIn_CG, Number, printTimeNow());
        pages = renderReportToPdf(builtInTemplate(QStringLiteral("cg")), *data, pdf);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PrintPurchaseReceiptToPdf)->Arg(60)->Unit(benchmark::kMillisecond);

void BM_PrintLabelsToPdf(benchmark::State &state)
{
    Database &db = store().db;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("tm.pdf"));
    const QVariant last = db.scalar(QStringLiteral("SELECT ID FROM SShop WHERE theDel = '否' ORDER BY ID LIMIT 1 OFFSET ?"),
                                    {qlonglong(state.range(0) - 1)});
    const Condition filter = Condition().add(QStringLiteral(" AND (ID <= ?)"), {last});
    int pages = 0;
    for (auto _ : state) {
        const ReportData data = labelPrintData(db, filter, printTimeNow());
        pages = renderReportToPdf(builtInTemplate(QStringLiteral("tm")), data, pdf);
    }
    state.counters["labels"] = pages;
}
BENCHMARK(BM_PrintLabelsToPdf)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
