#include "../settlement/settlefixture.h"
#include "guiapp.h"
#include "pdftext.h"
#include "printing/printroutines.h"
#include "printing/reportrenderer.h"
#include "printing/tillreceipt.h"
#include "printing/tillrender.h"

#include <QDir>
#include <QPdfWriter>

using namespace qv;
using namespace qv::test;

namespace {

// What a printed form says, read back out of its PDF.
QString printed(Database &db, PrintRoutine routine, const QString &number, const QString &file)
{
    const Result<ReportData> data = documentPrintData(db, routine, number, QStringLiteral("2024-03-15 10:20:30"));
    if (!data)
        return {};
    renderReportToPdf(builtInTemplate(printRoutineDef(routine)->templateName), *data, file);
    return pdfText(file);
}

QString printedReceipt(Database &db, const Session &session, const QString &number, const QString &file)
{
    const Result<QStringList> lines = tillReceiptLines(db, session, number, QTime(12, 0));
    if (!lines)
        return {};
    {
        QPdfWriter writer(file);
        writer.setPageSize(QPageSize(QSizeF(80, 200), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        renderTillReceipt(writer, *lines);
    }
    return pdfText(file);
}

} // namespace

// 7 at 9.95 less 10 % come to 62.685: the figures print 62.69 and the words used to say 陆角捌分
// (half a fen to the even fen). Words and figures now name the same fen on every sales form and
// on the till receipt, and a document saved with the old words reprints with words that agree.
TEST(CapitalWords, HalfCentTotalPrintsTheSameCentsInWordsAndFigures)
{
    ensureGuiApplication();
    SettleStore t;
    TradeDocument doc = t.document(DocKind::Sales);
    doc.lines = {t.line(1, t.screws, "9.95", "7", "90")};
    doc.header.received = QStringLiteral("0");
    const QString number = t.saved(DocKind::Sales, doc).number;
    const QString words = QStringLiteral("陆拾贰元陆角玖分");
    EXPECT_EQ(t.value("SELECT theDX FROM UXS WHERE theNum = ?", {number}).toString(), words);

    const auto check = [&](const char *what) {
        for (PrintRoutine r : {PrintRoutine::PrintOut_XS, PrintRoutine::PrintOut_XSP, PrintRoutine::PrintOut_XS1}) {
            const QString name = printRoutineDef(r)->templateName;
            const QString keep = qEnvironmentVariable("QORVAN_KEEP_PDF"); // DIR: keep the forms to look at
            const QString text = printed(*t.s.db, r, number, QDir(keep.isEmpty() ? t.s.dir.path() : keep).filePath(name + "-halfcent.pdf"));
            EXPECT_TRUE(text.contains(QStringLiteral("大写：") + words)) << what << " " << name.toStdString() << "\n"
                                                                     << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("62.69"))) << what << " " << name.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("捌分"))) << what << " " << name.toStdString();
        }
        const QString till = printedReceipt(*t.s.db, t.s.session, number, t.s.dir.filePath("till.pdf"));
        EXPECT_TRUE(till.contains(QStringLiteral("金额：62.69"))) << what << "\n" << till.toStdString();
        EXPECT_TRUE(till.contains(QStringLiteral("大写：") + words)) << what << "\n" << till.toStdString();
        EXPECT_TRUE(till.contains(QStringLiteral("已收：0.00"))) << what;
    };
    check("as saved");
    // Saved before: the stored words stay as they were, the reprint agrees with its figures.
    t.s.db->exec("UPDATE UXS SET theDX = '陆拾贰元陆角捌分' WHERE theNum = ?", {number});
    check("reprinted");
    EXPECT_EQ(t.value("SELECT theDX FROM UXS WHERE theNum = ?", {number}).toString(), QStringLiteral("陆拾贰元陆角捌分"));
}

// A refund of 100 to an overpaid customer is a receipt of -100: its words read 负壹佰元整 beside
// -100.00, and a receipt saved before with the bare words reprints with the sign.
TEST(CapitalWords, NegativeReceiptPrintsFuBeforeItsWords)
{
    ensureGuiApplication();
    SettleStore t;
    t.savedMoney(DocKind::Receipt, t.moneyDoc("200"));
    const QString number = t.savedMoney(DocKind::Receipt, t.moneyDoc("-100"));
    EXPECT_EQ(t.value("SELECT theDX FROM USK WHERE theNum = ?", {number}).toString(), QStringLiteral("负壹佰元整"));
    t.s.db->exec("UPDATE USK SET theDX = '壹佰元整' WHERE theNum = ?", {number});
    const QString keep = qEnvironmentVariable("QORVAN_KEEP_PDF");
    const QString text = printed(*t.s.db, PrintRoutine::PrintOut_SK, number,
                                 QDir(keep.isEmpty() ? t.s.dir.path() : keep).filePath("sk-negative.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("负壹佰元整"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("-100.00"))) << text.toStdString();
}
