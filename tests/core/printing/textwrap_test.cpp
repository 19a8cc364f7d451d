#include "../trade/tradefixture.h"
#include "guiapp.h"
#include "pdftext.h"
#include "printing/printfonts.h"
#include "printing/printroutines.h"
#include "printing/reportrenderer.h"
#include "printing/textwrap.h"

#include <QDir>
#include <QPdfWriter>

using namespace qv;
using namespace qv::test;

// Lines break between Chinese characters and at blanks, never inside a date, a number or a
// code, and never before a closing or after an opening mark.
TEST(FormText, BreaksBetweenCharactersButNeverInsideARunOfLatinOrDigits)
{
    struct Case { const char *text; QStringList pieces; };
    const Case cases[] = {
        {"2026-01-15", {"2026-01-15"}},
        {"螺丝M6×20", {"螺", "丝", "M6×20"}},
        {"“特级”O'Neil牌", {"“特", "级”", "O'Neil", "牌"}},
        {"单号：XS240315-0001", {"单", "号：", "XS240315-0001"}},
        {"1,234.50 元", {"1,234.50", " ", "元"}},
        {"𠀀字", {"𠀀", "字"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(unbreakablePieces(QString::fromUtf8(c.text)), c.pieces) << c.text;
}

// A box one line high that cannot hold the whole text leaves the date out whole rather than
// print part of it; a date wider than its box alone is made smaller, never cut.
TEST(FormText, ADateIsPrintedWholeOrNotAtAll)
{
    ensureGuiApplication();
    QPdfWriter device(QStringLiteral("/dev/null"));
    device.setResolution(600);
    const QFont font = printFont(QStringLiteral("宋体"), 9);
    const QFontMetricsF fm(font, &device);
    const QString label = QStringLiteral("销售日期："), date = QStringLiteral("2026-01-15");
    const double line = fm.lineSpacing();

    const BoxText cut = fitTextToBox(label + date, font, fm.horizontalAdvance(label + date) - 1, line, &device);
    EXPECT_EQ(cut.lines, QStringList{label});
    const BoxText twoLines = fitTextToBox(label + date, font, fm.horizontalAdvance(label + date) - 1, 2 * line, &device);
    EXPECT_EQ(twoLines.lines, QStringList({label, date}));
    const BoxText narrow = fitTextToBox(date, font, fm.horizontalAdvance(date) * 0.7, 2 * line, &device);
    EXPECT_EQ(narrow.lines, QStringList{date});
    EXPECT_LT(narrow.font.pointSizeF(), 9 * 0.71);
    EXPECT_LE(QFontMetricsF(narrow.font, &device).horizontalAdvance(date), fm.horizontalAdvance(date) * 0.7);
}

// On the sales form with parameters (8 mm rows) 生产日期 and 有效期至 used to print "2026-01-";
// now they print whole, and a long goods name takes the row's two lines.
TEST(FormText, LongDateAndNameInAnEightMillimetreRow)
{
    ensureGuiApplication();
    TradeStore t;
    const QString longName = QStringLiteral("不锈钢六角螺丝加长型号适用于各种机械设备维修保养专用");
    t.s.db->exec("UPDATE SShop SET theName = ?, theCS1 = 'P20260115', theCS2 = '2026-01-15', theCS3 = '2027-12-31' "
                 "WHERE ID = ?",
                 {longName, t.screws});
    TradeDocument doc = t.document(DocKind::Sales);
    doc.lines = {t.line(1, t.screws, "12.5", "2")};
    doc.header.received = QStringLiteral("0");
    const QString number = t.saved(DocKind::Sales, doc).number;
    const Result<ReportData> data = documentPrintData(*t.s.db, PrintRoutine::PrintOut_XSP, number, {});
    ASSERT_TRUE(data);
    // QORVAN_KEEP_PDF=DIR keeps the form there, to be looked at.
    const QString keep = qEnvironmentVariable("QORVAN_KEEP_PDF");
    const QString file = QDir(keep.isEmpty() ? t.s.dir.path() : keep).filePath("xsp-long.pdf");
    ASSERT_EQ(renderReportToPdf(builtInTemplate("xsp"), *data, file), 1);

    const QList<PdfWord> words = pdfWords(file, 1);
    QStringList texts;
    for (const PdfWord &w : words)
        texts << w.text;
    for (const char *whole : {"2026-01-15", "2027-12-31", "P20260115"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(whole))) << whole << "\n" << texts.join(' ').toStdString();
    for (const PdfWord &w : words)
        EXPECT_FALSE(w.text.startsWith(QStringLiteral("202")) && w.text.size() < 10) << w.text.toStdString();

    // The name column (30/35 from the 6 mm margin) of the line row (27 to 35 mm below the top
    // margin): two lines of the name, read top to bottom, left to right.
    QList<PdfWord> name;
    for (const PdfWord &w : words)
        if (w.left >= 36 && w.left < 71 && w.top >= 6 + 27 && w.top < 6 + 35)
            name << w;
    std::sort(name.begin(), name.end(), [](const PdfWord &a, const PdfWord &b) {
        return std::abs(a.top - b.top) > 1 ? a.top < b.top : a.left < b.left;
    });
    QString read;
    QList<double> tops;
    for (const PdfWord &w : name) {
        read += w.text;
        if (tops.isEmpty() || std::abs(tops.last() - w.top) > 1)
            tops << w.top;
    }
    EXPECT_EQ(tops.size(), 2) << read.toStdString();
    EXPECT_TRUE(longName.startsWith(read)) << read.toStdString();
    EXPECT_GT(read.size(), 14) << read.toStdString(); // more than one line of the 35 mm column holds
}
