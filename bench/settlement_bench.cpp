// The money lists over the synthetic store: the receivables and payables of every partner,
// the statement of the busiest customer over the whole history, the settlement query of a
// month and the receipts of the whole store; a receipt saved and a document settled on the
// last business date (rolled back after each round, so every round meets the same book).
#include "benchstore.h"

#include "settlement/balances.h"
#include "settlement/docsettlement.h"
#include "settlement/moneydocs.h"
#include "settlement/statement.h"

#include <QDate>
#include <benchmark/benchmark.h>

using namespace qv;
using namespace qv::bench;

namespace {

int busiestCustomer = 0;
int openSale = 0;

const int sampled = addSetup([] {
    // The customer with the most live sales issues, the walk-in counter trade left aside.
    busiestCustomer = store().db.scalar(QStringLiteral("SELECT UID FROM UXS WHERE theDel = '否' GROUP BY UID "
                                                       "ORDER BY COUNT(*) DESC LIMIT 1 OFFSET 1")).toInt();
    openSale = store().db.scalar(QStringLiteral("SELECT ID FROM UXS WHERE theDel = '否' AND theYC = '否' AND theYS > 0 "
                                                "ORDER BY ID DESC LIMIT 1")).toInt();
});

void run(benchmark::State &state, const ListDef &list, const std::map<QString, FilterValue> &ticked = {})
{
    const Condition where = listCondition(list, ticked);
    int rows = 0;
    for (auto _ : state) {
        const ListResult r = runList(store().db, list, where);
        rows = r.rows.size();
        benchmark::DoNotOptimize(r.sums);
    }
    state.counters["rows"] = rows;
}

void BM_BalanceQuery(benchmark::State &state, BalanceSide side) { run(state, balanceListDef(side)); }
BENCHMARK_CAPTURE(BM_BalanceQuery, receivables, BalanceSide::Receivable)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BalanceQuery, payables, BalanceSide::Payable)->Unit(benchmark::kMillisecond);

// Two years of the busiest customer, and its last month (the whole history still feeds the
// opening balance).
void BM_PartnerStatement(benchmark::State &state, bool month)
{
    const ListDef list = partnerStatementDef(store().db, BalanceSide::Receivable, busiestCustomer, QStringLiteral("客户"));
    const QDate last = QDate::fromString(store().session.WorkDate, QStringLiteral("yyyy-MM-dd"));
    std::map<QString, FilterValue> ticked;
    if (month)
        ticked[QStringLiteral("theDate")] = FilterValue(last.addMonths(-1), last);
    run(state, list, ticked);
}
BENCHMARK_CAPTURE(BM_PartnerStatement, two_years, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PartnerStatement, last_month, true)->Unit(benchmark::kMillisecond);

void BM_SettlementQuery(benchmark::State &state)
{
    const QDate last = QDate::fromString(store().session.WorkDate, QStringLiteral("yyyy-MM-dd"));
    run(state, settlementQueryDef(DocKind::Sales), {{QStringLiteral("myDate"), FilterValue(last.addMonths(-1), last)}});
}
BENCHMARK(BM_SettlementQuery)->Unit(benchmark::kMillisecond);

void BM_ReceiptList(benchmark::State &state) { run(state, moneyListDef(DocKind::Receipt)); }
BENCHMARK(BM_ReceiptList)->Unit(benchmark::kMillisecond);

void BM_SaveReceipt(benchmark::State &state)
{
    BenchStore &s = store();
    MoneyDocument doc;
    doc.partnerId = busiestCustomer;
    doc.partnerName = QStringLiteral("客户");
    doc.date = QDate::fromString(s.session.WorkDate, QStringLiteral("yyyy-MM-dd"));
    doc.amount = QStringLiteral("100");
    doc.account = s.db.scalar(QStringLiteral("SELECT theName FROM SAccount ORDER BY ID LIMIT 1")).toString();
    doc.handler = s.db.scalar(QStringLiteral("SELECT theName FROM SStaff ORDER BY ID LIMIT 1")).toString();
    for (auto _ : state) {
        auto tx = std::make_unique<Transaction>(s.db);
        const Result<QString> r = saveMoneyDocument(s.db, s.session, DocKind::Receipt, doc);
        if (!r) {
            state.SkipWithError(r.refusal().message.toStdString().c_str());
            break;
        }
        s.db.settleWrites(); // a server's answers to the writes are part of the save
        state.PauseTiming();
        tx.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveReceipt)->Unit(benchmark::kMillisecond);

void BM_SettleDocument(benchmark::State &state)
{
    BenchStore &s = store();
    DocumentSettlement settlement;
    settlement.documentId = openSale;
    settlement.date = QDate::fromString(s.session.WorkDate, QStringLiteral("yyyy-MM-dd"));
    settlement.amount = QStringLiteral("0.01");
    settlement.account = s.db.scalar(QStringLiteral("SELECT theName FROM SAccount ORDER BY ID LIMIT 1")).toString();
    settlement.person = s.db.scalar(QStringLiteral("SELECT theName FROM SStaff ORDER BY ID LIMIT 1")).toString();
    for (auto _ : state) {
        auto tx = std::make_unique<Transaction>(s.db);
        const Result<Money> r = settleDocument(s.db, s.session, DocKind::Sales, settlement);
        if (!r) {
            state.SkipWithError(r.refusal().message.toStdString().c_str());
            break;
        }
        s.db.settleWrites(); // a server's answers to the writes are part of the save
        state.PauseTiming();
        tx.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SettleDocument)->Unit(benchmark::kMillisecond);

} // namespace
