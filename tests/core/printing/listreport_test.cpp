/*
 * Turns an export job of 80 rows, whose phone column is set to width 0, into a report with
 * listReport, renders it to a PDF and reads each page's text back to check what prints on which
 * page.
 */
#include "guiapp.h"
#include "pdftext.h"
#include "printing/listreport.h"
#include "printing/reportformat.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;
using namespace qv::test;

// A list printed as it is exported: the title, the headings on every page, the serial numbers,
// the rows as listed (typed brackets print as typed), the totals once after the last row; a
// column at width 0 is left out.
TEST(ListReport, AListPrintsAsItExportsOverAsManyPagesAsItTakes)
{
    ensureGuiApplication();
    ExportJob job;
    // The title holds typed brackets, so the check that every page contains it also shows they
    // print as typed.
    job.title = QStringLiteral("东街店客户[甲]对账单");
    job.layout.columns = {{QStringLiteral("日期"), 10, QStringLiteral("theDate"), true},
                          {QStringLiteral("摘要"), 14, QStringLiteral("theKind")},
                          {QStringLiteral("联系电话"), 12, QStringLiteral("thePho")},
                          {QStringLiteral("增加"), 10, QStringLiteral("theUp")}};
    job.layout.totals = {{QStringLiteral("增加"), QStringLiteral("theUp")}};
    job.layout.landscape = false;
    // The width-0 column is named by its field; its heading must be absent from both pages.
    job.zeroWidth = {QStringLiteral("thePho")};
    job.rows.columns = {{QStringLiteral("日期"), RowSet::Kind::Text, QStringLiteral("theDate")},
                        {QStringLiteral("摘要"), RowSet::Kind::Text, QStringLiteral("theKind")},
                        {QStringLiteral("联系电话"), RowSet::Kind::Text, QStringLiteral("thePho")},
                        {QStringLiteral("增加"), RowSet::Kind::Money, QStringLiteral("theUp")}};
    Money total;
    // Row i adds raw i * 1000, so row 1 is the 0.10 the first page must show, and the total is raw
    // 3,240,000.
    for (int i = 1; i <= 80; ++i) {
        const Money up = Money::fromRaw(i * 1000);
        total += up;
        // The day is i % 28 + 1, padded to two digits, so row 1 is dated 2024-03-02. Row 1's
        // summary looks like a field reference and must print unexpanded.
        job.rows.rows.push_back({QStringLiteral("2024-03-%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                                 i == 1 ? QStringLiteral("销售出库单 [lines.theUp]") : QStringLiteral("收款单"),
                                 QStringLiteral("0571-8888"), up.toDb()});
    }
    job.totals = {{QStringLiteral("theUp"), total}};

    const ListReport report = listReport(job, QStringLiteral("2024-03-31 10:00:00"));
    QTemporaryDir dir;
    const QString file = dir.filePath("list.pdf");
    // renderReportToPdf gives the page count, and the 80 rows must fill exactly two pages.
    ASSERT_EQ(renderReportToPdf(report.layout, report.data, file), 2);
    const QString first = pdfText(file, 1), second = pdfText(file, 2);
    for (const QString &page : {first, second}) {
        EXPECT_TRUE(page.contains(job.title));
        EXPECT_TRUE(page.contains(QStringLiteral("序号")));
        EXPECT_TRUE(page.contains(QStringLiteral("摘要")));
        EXPECT_FALSE(page.contains(QStringLiteral("联系电话"))) << "a column at width 0 is not printed";
    }
    EXPECT_TRUE(first.contains(QStringLiteral("销售出库单 [lines.theUp]")));
    EXPECT_TRUE(first.contains(QStringLiteral("2024-03-02")));
    EXPECT_FALSE(first.contains(QStringLiteral("合计")));
    // "80" is the last row's serial number, so the last row must land on the second page.
    EXPECT_TRUE(second.contains(QStringLiteral("80")));
    EXPECT_TRUE(second.contains(QStringLiteral("合计")));
    EXPECT_TRUE(first.contains(QStringLiteral("0.10")));
    EXPECT_TRUE(second.contains(groupedTwoDecimals(total))) << second.toStdString();
}
