#include "settlefixture.h"

#include "guiapp.h"
#include "lists/listdef.h"
#include "pdftext.h"
#include "printing/listreport.h"
#include "workbookreader.h"

#include <QDir>
#include "settlement/balances.h"
#include "settlement/statement.h"
#include "trade/tradedelete.h"

using namespace qv;
using test::money;
using test::SettleStore;
using test::u8;
using test::ensureGuiApplication;
using test::pdfText;

namespace {

int addPartner(SettleStore &t, const char *name, const char *type, const char *ys, const char *yf)
{
    t.s.db->exec(QStringLiteral("INSERT INTO SUnits (theName, thePY, thePro, theType, theState, theDel, theYS, theYF) "
                                "VALUES (?, '', '', ?, '停用', '否', ?, ?)"),
                 {u8(name), u8(type), money(ys).toDb(), money(yf).toDb()});
    const int id = t.value(QStringLiteral("SELECT max(ID) FROM SUnits")).toInt();
    recordPartnerBaseline(*t.s.db, id);
    return id;
}

QStringList column(const ListDef &l, const ListResult &r, const char *field)
{
    QStringList out;
    for (int i = 0; i < r.rows.size(); ++i)
        out << r.rows.text(i, l.columnIndex(QString::fromLatin1(field)));
    return out;
}

} // namespace

// Receivables list every live partner but suppliers, payables every one but customers,
// disabled ones included, newest first; a partner of both types is in both, with its
// receivable in one and its payable in the other. With no match the sum shows nothing.
TEST(Balances, EachSideListsItsPartnerTypesWithTheirBalance)
{
    SettleStore t; // 甲商行, both types, owes 100, is owed 200
    addPartner(t, "乙客户", "客户", "30.5", "0");
    addPartner(t, "丙供应商", "供应商", "0", "45");
    const int gone = addPartner(t, "丁客户", "客户", "0", "0");
    t.s.db->exec(QStringLiteral("UPDATE SUnits SET theDel = '是' WHERE ID = ?"), {gone});

    const ListDef ys = balanceListDef(BalanceSide::Receivable);
    ListResult r = runList(*t.s.db, ys);
    EXPECT_EQ(column(ys, r, "theName"), QStringList({u8("乙客户"), u8("甲商行")}));
    EXPECT_EQ(column(ys, r, "theYS"), QStringList({"30.5", "100"}));
    EXPECT_EQ(footerTexts(ys, r.rows.size(), r.sums), QStringList({u8("往来单位数量：2"), u8("应收金额：130.5")}));

    const ListDef yf = balanceListDef(BalanceSide::Payable);
    r = runList(*t.s.db, yf);
    EXPECT_EQ(column(yf, r, "theName"), QStringList({u8("丙供应商"), u8("甲商行")}));
    EXPECT_EQ(footerTexts(yf, r.rows.size(), r.sums), QStringList({u8("往来单位数量：2"), u8("应付金额：245")}));

    r = runList(*t.s.db, ys, listCondition(ys, {{"theName", "无此人"}}));
    EXPECT_EQ(footerTexts(ys, r.rows.size(), r.sums), QStringList({u8("往来单位数量：0"), u8("应收金额：")}));
    EXPECT_EQ(ys.exportLayout->columns.front().heading, u8("单位名称")) << "the type is not exported";
    EXPECT_EQ(ys.menuItems.front(), u8("收款录入"));
    EXPECT_EQ(yf.menuItems.front(), u8("付款录入"));
}

// The statement lists what moved the receivable in date order with the balance after each
// row, from the recorded opening; the closing balance is the partner's balance. A period
// folds what came before it into the opening row. Deleted and pre-saved documents are not
// on it; the same figures come out for a partner whose opening was never recorded.
TEST(Statement, RunsFromTheOpeningToThePartnersBalance)
{
    SettleStore t;
    const int sale = t.openDocument(DocKind::Sales); // 10 March: 24.5, 4.5 received on 15 March
    ASSERT_TRUE(settleDocument(*t.s.db, t.s.session, DocKind::Sales, t.settlement(sale, "15")).ok()); // 20 March
    t.savedMoney(DocKind::Receipt, t.moneyDoc("30")); // 12 March
    TradeDocument stored = t.document(DocKind::Sales);
    stored.header.preSave = true;
    t.saved(DocKind::Sales, stored);
    const int gone = t.openDocument(DocKind::Sales);
    ASSERT_TRUE(deleteTradeDocument(*t.s.db, t.s.session, DocKind::Sales,
                                    t.value(QStringLiteral("SELECT theNum FROM UXS WHERE ID = ?"), {gone}).toString(), BelowZeroConsent::NotGiven)
                    .ok());
    ASSERT_EQ(t.balance("theYS"), money("75"));

    for (bool recorded : {true, false}) {
        SCOPED_TRACE(recorded ? "recorded opening" : "no recorded opening");
        if (!recorded)
            t.s.db->exec(QStringLiteral("DELETE FROM QBaseline WHERE UID = ?"), {t.partner});
        const ListDef l = partnerStatementDef(*t.s.db, BalanceSide::Receivable, t.partner, u8("甲商行"));
        ListResult r = runList(*t.s.db, l);
        EXPECT_EQ(column(l, r, "theKind"),
                  QStringList({u8("期初余额"), u8("销售出库单"), u8("收款单"), u8("销售出库收款"), u8("销售出库收款")}));
        EXPECT_EQ(column(l, r, "theBalance"), QStringList({"100", "124.5", "94.5", "90", "75"}));
        EXPECT_EQ(column(l, r, "theUp"), QStringList({"", "24.5", "", "", ""}));
        EXPECT_EQ(footerTexts(l, r.rows.size(), r.sums),
                  QStringList({u8("期初余额：100"), u8("本期增加：24.5"), u8("本期减少：49.5"), u8("期末余额：75")}));
        // A window reads long lists in batches; the statement folds rows, so it is read whole.
        ListReading reading(*t.s.db, l);
        EXPECT_EQ(reading.readMore(2).size(), 5);
        EXPECT_TRUE(reading.done());
        EXPECT_EQ(footerTexts(l, reading.rowsRead(), reading.sums()), footerTexts(l, r.rows.size(), r.sums));

        r = runList(*t.s.db, l, listCondition(l, {{"theDate", FilterValue(QDate(2024, 3, 11), QDate(2024, 3, 16))}}));
        EXPECT_EQ(column(l, r, "theDate"), QStringList({"2024-03-11", "2024-03-12", "2024-03-15"}));
        EXPECT_EQ(column(l, r, "theBalance"), QStringList({"124.5", "94.5", "90"}));
        EXPECT_EQ(footerTexts(l, r.rows.size(), r.sums),
                  QStringList({u8("期初余额：124.5"), u8("本期增加：0"), u8("本期减少：34.5"), u8("期末余额：90")}));

        // A period with nothing in it: opening and closing are the balance of its day.
        r = runList(*t.s.db, l, listCondition(l, {{"theDate", FilterValue(QDate(2024, 4, 1), QDate(2024, 4, 30))}}));
        EXPECT_EQ(footerTexts(l, r.rows.size(), r.sums),
                  QStringList({u8("期初余额：75"), u8("本期增加：0"), u8("本期减少：0"), u8("期末余额：75")}));
    }
    recordPartnerBaseline(*t.s.db, t.partner);

    // The payable side of the same partner: nothing but its opening.
    const ListDef p = partnerStatementDef(*t.s.db, BalanceSide::Payable, t.partner, u8("甲商行"));
    const ListResult r = runList(*t.s.db, p);
    EXPECT_EQ(footerTexts(p, r.rows.size(), r.sums).last(), u8("期末余额：200"));
}

// Within a day the rows follow the order they were entered in: a return entered after a sale
// used to come first (its row id was lower, in another table), and the running balance showed
// a figure the partner never owed.
TEST(Statement, ADaysRowsFollowTheOrderTheyWereEnteredIn)
{
    SettleStore t; // owes 100
    t.s.session.options.AllowNegative = true;
    const auto unpaid = [&](DocKind kind, QDate date) {
        TradeDocument doc = t.document(kind);
        doc.header.date = date;
        doc.header.received = u8("0");
        t.saved(kind, doc);
    };
    unpaid(DocKind::Sales, QDate(2024, 3, 9));  // UXS 1: +24.5
    unpaid(DocKind::Sales, QDate(2024, 3, 10)); // UXS 2: +24.5, entered first that day
    MoneyDocument receipt = t.moneyDoc("30");
    receipt.date = QDate(2024, 3, 10);
    t.savedMoney(DocKind::Receipt, receipt);          // then 30 received
    unpaid(DocKind::SalesReturn, QDate(2024, 3, 10)); // UXS_O 1: 29.5 taken back, entered last

    const ListDef l = partnerStatementDef(*t.s.db, BalanceSide::Receivable, t.partner, u8("甲商行"));
    const ListResult r = runList(*t.s.db, l);
    EXPECT_EQ(column(l, r, "theKind"),
              QStringList({u8("期初余额"), u8("销售出库单"), u8("销售出库单"), u8("收款单"), u8("销售退货单")}));
    EXPECT_EQ(column(l, r, "theBalance"), QStringList({"100", "124.5", "149", "119", "89.5"}));
    EXPECT_EQ(t.balance("theYS"), money("89.5"));
}

// The statement as the partner gets it, on paper and in a workbook: its period under the title
// and its closing balance after the totals.
TEST(Statement, PrintAndExportCarryThePeriodAndTheClosingBalance)
{
    ensureGuiApplication();
    SettleStore t;
    t.openDocument(DocKind::Sales); // 10 March: 24.5, 4.5 received
    const ListDef l = partnerStatementDef(*t.s.db, BalanceSide::Receivable, t.partner, u8("甲商行"));
    const ListResult r = runList(*t.s.db, l, listCondition(l, {{"theDate", FilterValue(QDate(2024, 3, 1), QDate(2024, 3, 31))}}));
    ExportJob job{u8("Qorvan商贸") + l.exportLayout->titleSuffix, *l.exportLayout, r.rows, exportTotals(l, r.sums), {}};
    describeStatement(job, std::pair(QDate(2024, 3, 1), QDate(2024, 3, 31)));

    const QString book = t.s.dir.filePath("statement.xlsx");
    ASSERT_EQ(ExportList(book, job), ExportOutcome::Written);
    const auto sheet = test::readBook(book);
    ASSERT_TRUE(sheet.ok) << sheet.error.toStdString();
    EXPECT_EQ(sheet.value("A1"), u8("Qorvan商贸甲商行对账单"));
    EXPECT_EQ(sheet.value("A2"), u8("期间：2024-03-01 至 2024-03-31"));
    EXPECT_EQ(sheet.row(3, 3), QStringList({u8("序号"), u8("日期"), u8("摘要")}));
    // Opening, sale and what was received with it in rows 4 to 6, the totals in 7, the
    // closing balance under 余额 in 8.
    EXPECT_EQ(sheet.value("A7"), u8("合计"));
    EXPECT_EQ(sheet.value("A8"), u8("期末余额"));
    EXPECT_EQ(sheet.value("G8"), u8("120"));
    EXPECT_EQ(sheet.type("G8"), u8("number"));

    const ListReport report = listReport(job, u8("2024-04-01 09:00:00"));
    const QString keep = qEnvironmentVariable("QORVAN_KEEP_PDF"); // DIR: keep the print to look at
    const QString pdf = QDir(keep.isEmpty() ? t.s.dir.path() : keep).filePath("statement.pdf");
    ASSERT_EQ(renderReportToPdf(report.layout, report.data, pdf), 1);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(u8("期间：2024-03-01 至 2024-03-31"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(u8("期末余额\\s+120.00")))) << text.toStdString();

    describeStatement(job, std::nullopt);
    EXPECT_EQ(job.subtitle, u8("期间：全部"));
}
