#include "../masterdata/masterdatafixture.h"
#include "filedialogrecorder.h"
#include "masterdata/tfrmshop_m.h"
#include "pdftext.h"
#include "printing/printroutines.h"
#include "printing/reportpreview.h"
#include "printing/reportprinting.h"
#include "printrecorder.h"
#include "trade/entrygrid.h"
#include "trade/entrywindow.h"
#include "trade/tradedelete.h"
#include "trade/tradesave.h"
#include "widgets/rowsetview.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QToolBar>

using namespace qv;
using test::menuItem;
using test::onModal;

namespace {

struct Fixture : test::MasterFixture {
    int customer = 0;
    int apple = 0;
    ReportPrinting printer;
    Fixture()
    {
        ctx.session.options.AllowNegative = true;
        ctx.session.options.StoreName = QStringLiteral("Qorvan商贸");
        apple = addGoods("A001", "苹果", "PG");
        customer = addPartner("客户甲", "KHJ", "", "客户");
        recordPartnerBaseline(db(), customer);
        printer.setContext(&ctx);
    }
    QString sell(const char *quantity)
    {
        TradeDocument doc;
        doc.header = {customer, "客户甲", QDate(2024, 3, 15), "商品仓库", "店小二", "现金", "掌柜", "", "0"};
        TradeLine l;
        l.row = 1;
        l.goodsId = apple;
        l.code = "A001";
        l.price = "5";
        l.quantity = QString::fromUtf8(quantity);
        l.discount = "100";
        doc.lines = {l};
        const Result<TradeSaved> r = saveTradeDocument(db(), ctx.session, DocKind::Sales, doc);
        EXPECT_TRUE(r.ok());
        return r ? r->number : QString();
    }
};

} // namespace

// A form opens in the preview, which exports the same pages to PDF; a number of no document
// says so and opens nothing.
TEST(ReportPrinting, PreviewExportsThePdfAndMissingNumbersAreTold)
{
    Fixture f;
    const QString number = f.sell("3");
    const QString pdf = f.store.dir.filePath("export.pdf");
    bool previewed = false;
    onModal([&](QDialog *d) {
        auto *preview = qobject_cast<ReportPreview *>(d);
        ASSERT_NE(preview, nullptr);
        previewed = true;
        EXPECT_EQ(preview->exportAction()->text(), "导出PDF");
        ASSERT_NE(d->findChild<QToolBar *>(), nullptr);
        EXPECT_TRUE(d->findChild<QToolBar *>()->actions().contains(preview->exportAction()));
        EXPECT_TRUE(preview->exportPdf(pdf));
        EXPECT_EQ(f.messages.texts(), QStringList{"已导出PDF文件：" + QDir::toNativeSeparators(pdf)});
        EXPECT_EQ(preview->pageCount(), 1);
        d->reject();
    });
    f.printer.print(nullptr, {PrintRoutine::PrintOut_XS, number});
    EXPECT_TRUE(previewed);
    EXPECT_EQ(test::pdfPages(pdf), 1);
    const QString text = test::pdfText(pdf);
    EXPECT_TRUE(text.contains("Qorvan商贸销售出库单"));
    EXPECT_TRUE(text.contains("单号：" + number));
    EXPECT_TRUE(text.contains("15.00"));

    f.printer.print(nullptr, {PrintRoutine::PrintIn_CG, "CG240315-0404"});
    EXPECT_EQ(f.messages.last(), missingDocumentMessage("CG240315-0404"));
}

// Saving a purchase receipt opens its form in the preview over the entry window, once the
// save has committed: the document the preview shows is already in the book.
TEST(ReportPrinting, SavingADocumentPreviewsItsFormAfterTheCommit)
{
    Fixture f;
    f.addPartner("供应商乙", "GYSY", "", "供应商");
    Printing *previous = setPrinting(&f.printer);
    EntryWindow w(f.ctx, docKind(DocKind::Purchase));
    w.show();
    w.takePartner({f.count("SELECT max(ID) FROM SUnits"), "供应商乙", "", "", ""});
    w.StringGrid1->setCurrent(1, w.StringGrid1->columns().code);
    QTest::keyClicks(w.StringGrid1, "A001");
    QTest::keyClick(w.StringGrid1, Qt::Key_Return);
    QString shown;
    int committed = -1, depth = -1;
    onModal([&](QDialog *d) {
        shown = d->objectName();
        committed = f.count("SELECT COUNT(*) FROM UJH WHERE theNum = ?", {shown});
        depth = f.db().transactionDepth();
        d->reject();
    });
    w.BitBtn1->click();
    setPrinting(previous);
    ASSERT_FALSE(w.lastSaved().isEmpty()) << f.messages.last().toStdString();
    EXPECT_EQ(shown, w.lastSaved());
    EXPECT_EQ(committed, 1);
    EXPECT_EQ(depth, 0);
}

// Without a printer, what goes straight to paper says so once and prints nothing; the saved
// documents stay as they are.
TEST(ReportPrinting, WithoutAPrinterTheUserIsToldOnce)
{
    if (printerInstalled())
        GTEST_SKIP() << "this machine has a printer";
    Fixture f;
    const QString first = f.sell("1"), second = f.sell("2");
    f.printer.printAll(nullptr, PrintRoutine::PrintOut_XS1, {first, second});
    EXPECT_EQ(f.messages.texts(), QStringList{NoPrinterMessage});
    f.printer.print(nullptr, {PrintRoutine::myPos_XS, second});
    EXPECT_EQ(f.messages.last(), NoPrinterMessage);
    f.printer.print(nullptr, {PrintRoutine::myPos_XS, "XS000000-0000"});
    EXPECT_EQ(f.messages.last(), missingDocumentMessage("XS000000-0000"));
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM UXS WHERE theDel = '否'"), 2);
}

// The warning after a save without a printer says the document was saved, by its number;
// a reprint from a list says only that there is no printer.
TEST(ReportPrinting, WithoutAPrinterASaveSaysTheDocumentWasSaved)
{
    Fixture f;
    f.printer.setPaper({[] { return false; }, [](const QString &) { return std::make_unique<QPrinter>(); }});
    Printing *previous = setPrinting(&f.printer);
    EntryWindow w(f.ctx, docKind(DocKind::Sales));
    w.show();
    w.takePartner({f.customer, "客户甲", "", "", ""});
    w.StringGrid1->setCurrent(1, w.StringGrid1->columns().code);
    QTest::keyClicks(w.StringGrid1, "A001");
    QTest::keyClick(w.StringGrid1, Qt::Key_Return);
    w.CheckBox3->setChecked(true); // 打印小票
    w.BitBtn1->click();
    setPrinting(previous);
    ASSERT_FALSE(w.lastSaved().isEmpty());
    EXPECT_EQ(f.messages.last(), NoPrinterMessage + "\n单据 " + w.lastSaved() + " 已保存，未打印。");
    f.printer.print(nullptr, {PrintRoutine::myPos_XS, w.lastSaved()});
    EXPECT_EQ(f.messages.last(), NoPrinterMessage);
}

// With the goods parameters printed, "print all" shows each listed document in its preview,
// one after another; a number of no document is passed over without a word.
TEST(ReportPrinting, PrintAllWithParametersPreviewsEachDocument)
{
    Fixture f;
    const QString first = f.sell("1"), second = f.sell("2");
    const QStringList shown = test::modalsOpenedBy(
        [&] { f.printer.printAll(nullptr, PrintRoutine::PrintOut_XSP, {second, "XS000000-0000", first}); });
    EXPECT_EQ(shown, QStringList({second, first}));
    EXPECT_TRUE(f.messages.shown.isEmpty());
}

// With a printer, "print all" sends each listed document as a job of its own, without preview,
// passing over a deleted one; the till receipt goes to the printer as text.
TEST(ReportPrinting, PrintAllSendsEachLiveDocumentToThePrinter)
{
    Fixture f;
    QStringList jobs;
    f.printer.setPaper({[] { return true; }, [&](const QString &job) {
                            jobs << job;
                            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
                            p->setOutputFormat(QPrinter::PdfFormat);
                            p->setOutputFileName(f.store.dir.filePath(job + ".pdf"));
                            return p;
                        }});
    const QString first = f.sell("1"), gone = f.sell("2"), last = f.sell("3");
    ASSERT_TRUE(deleteTradeDocument(f.db(), f.ctx.session, DocKind::Sales, gone, BelowZeroConsent::NotGiven));
    const QStringList shown = test::modalsOpenedBy(
        [&] { f.printer.printAll(nullptr, PrintRoutine::PrintOut_XS1, {last, gone, first}); });
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(jobs, QStringList({last, first}));
    EXPECT_TRUE(f.messages.shown.isEmpty());
    const QString printed = test::pdfText(f.store.dir.filePath(last + ".pdf"));
    EXPECT_TRUE(printed.contains("单号：" + last)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QRegularExpression("苹果\\s.*5.00\\s+3\\s+15.00")));

    jobs.clear();
    f.printer.print(nullptr, {PrintRoutine::myPos_XS, first});
    ASSERT_EQ(jobs, QStringList{first});
    const QString receipt = test::pdfText(f.store.dir.filePath(first + ".pdf"));
    EXPECT_TRUE(receipt.contains("        销售出库单"));
    EXPECT_TRUE(receipt.contains("     5.00     1.00      5.00")) << receipt.toStdString();
}

// "条码" prints the goods of the list's condition; "条码 &C" the current goods only.
TEST(ReportPrinting, GoodsListPrintsLabelsOfItsConditionOrOfTheCurrentGoods)
{
    Fixture f;
    f.addGoods("B001", "香蕉", "XJ");
    test::PrintRecorder recorder;
    TfrmShop_M w(f.ctx);
    w.show();
    w.nameFilter->setText("XJ");
    w.runQuery();
    QTest::mouseClick(w.barcodeButton, Qt::LeftButton);
    ASSERT_EQ(recorder.labels.size(), 1);
    EXPECT_EQ(recorder.labels[0].sql, w.Lab_where.sql);
    EXPECT_EQ(recorder.labels[0].values, w.Lab_where.values);
    EXPECT_FALSE(w.Lab_where.isEmpty());

    test::selectRow(w.grid, 2, "香蕉");
    menuItem(w.menu, "条码 &C")->trigger();
    ASSERT_EQ(recorder.labels.size(), 2);
    EXPECT_EQ(recorder.labels[1].sql, " AND (ID = ?)");
    EXPECT_EQ(recorder.labels[1].values, QVariantList{f.count("SELECT ID FROM SShop WHERE theNum = 'B001'")});
}

// The label run itself: one page per goods in the preview.
TEST(ReportPrinting, LabelPreviewHasAPagePerGoods)
{
    Fixture f;
    for (int i = 0; i < 3; ++i)
        f.addGoods(QStringLiteral("T00%1").arg(i), QStringLiteral("标签%1").arg(i), "BQ");
    int pages = 0;
    onModal([&](QDialog *d) {
        auto *preview = qobject_cast<ReportPreview *>(d);
        ASSERT_NE(preview, nullptr);
        pages = preview->pageCount();
        d->reject();
    });
    f.printer.printLabels(nullptr, Condition().add(" AND (thePY = ?)", {"BQ"}));
    EXPECT_EQ(pages, 3);
}

// "查找" turns to the next page that holds the text, and tells a text no page holds; "导出PDF"
// proposes the form's own file: the sale's form and its settlement history never share one.
TEST(ReportPrinting, PreviewFindsATextAndProposesTheFormsOwnFile)
{
    Fixture f;
    const int banana = f.addGoods("B002", "香蕉", "XJ");
    TradeDocument doc;
    doc.header = {f.customer, "客户甲", QDate(2024, 3, 15), "商品仓库", "店小二", "现金", "掌柜", "", "0"};
    for (int row = 1; row <= 60; ++row) {
        TradeLine l;
        l.row = row;
        l.goodsId = row == 60 ? banana : f.apple;
        l.price = "5";
        l.quantity = "1";
        l.discount = "100";
        doc.lines.push_back(l);
    }
    const Result<TradeSaved> saved = saveTradeDocument(f.db(), f.ctx.session, DocKind::Sales, doc);
    ASSERT_TRUE(saved.ok());
    const QString number = saved->number;
    test::FileDialogRecorder dialogs;
    const QString pdf = f.store.dir.filePath("form.pdf");
    dialogs.answers = {pdf};
    QStringList proposed;
    onModal([&](QDialog *d) {
        auto *preview = qobject_cast<ReportPreview *>(d);
        ASSERT_NE(preview, nullptr);
        ASSERT_EQ(preview->pageCount(), 2);
        EXPECT_EQ(preview->currentPage(), 1);
        // Page setup is the toolkit preview's own.
        const QList<QAction *> tools = d->findChild<QToolBar *>()->actions();
        EXPECT_TRUE(std::any_of(tools.begin(), tools.end(), [](QAction *a) {
            return a->text() == QCoreApplication::translate("QPrintPreviewDialog", "Page setup");
        }));
        preview->findField()->setText("香蕉");
        preview->findAction()->trigger();
        EXPECT_EQ(preview->currentPage(), 2);
        if (const QString keep = qEnvironmentVariable("QORVAN_KEEP_PDF"); !keep.isEmpty())
            d->grab().save(keep + "/preview-find.png"); // to be looked at
        preview->findField()->setText("单号");
        EXPECT_TRUE(preview->findNext()); // on every page: round to the first
        EXPECT_EQ(preview->currentPage(), 1);
        preview->findField()->setText("西瓜");
        EXPECT_FALSE(preview->findNext());
        EXPECT_EQ(preview->currentPage(), 1);
        preview->exportAction()->trigger();
        d->reject();
    });
    f.printer.print(nullptr, {PrintRoutine::PrintOut_XS, number});
    // The export names the file it wrote.
    EXPECT_EQ(f.messages.texts(), QStringList({"没有找到“西瓜”。", "已导出PDF文件：" + pdf}));
    ASSERT_EQ(dialogs.suggestions.size(), 1);
    EXPECT_EQ(QFileInfo(dialogs.suggestions[0]).fileName(), number + " 销售出库单.pdf");
    EXPECT_EQ(test::pdfPages(pdf), 2);

    onModal([&](QDialog *d) {
        proposed << QFileInfo(qobject_cast<ReportPreview *>(d)->proposedPdf()).fileName();
        d->reject();
    });
    f.printer.print(nullptr, {PrintRoutine::XSSK, number});
    EXPECT_EQ(proposed, QStringList{number + " 销售收款单.pdf"});
}
