/*
 * Builds till receipt lines for saved sales documents with tillReceiptLines and compares them line
 * for line. It then renders them onto an 80 mm wide PDF page with renderTillReceipt and reads them
 * back out of the PDF's text.
 */
#include "../trade/tradefixture.h"
#include "guiapp.h"
#include "pdftext.h"
#include "printing/tillreceipt.h"
#include "printing/tillrender.h"

#include <QPdfWriter>

using namespace qv;
using namespace qv::test;

// The receipt line by line: store, document, three lines per goods line with the columns padded,
// and the totals.
TEST(TillReceipt, LinesComeOutCharacterForCharacter)
{
    TradeStore t;
    t.s.session.options.StoreName = QStringLiteral("Qorvan商贸");
    // Gives the nuts a seven-digit price, matching the second goods line, so that line is wider
    // than its columns.
    t.s.db->exec("UPDATE SShop SET theXS = ? WHERE ID = ?", {money("1234567").toDb(), t.nuts});
    TradeDocument doc = t.document(DocKind::Sales);
    doc.lines = {t.line(1, t.screws, "12.5", "3"), t.line(2, t.nuts, "1234567", "1")};
    doc.header.received = QStringLiteral("0");
    const QString number = t.saved(DocKind::Sales, doc).number;
    // The time prints as 09:05:07 inside the dashed line. The last two values end the receipt as
    // "Qorvan软件  123" and "web".
    const Result<QStringList> lines = tillReceiptLines(*t.s.db, t.s.session, number, QTime(9, 5, 7), {"123", "web"});
    ASSERT_TRUE(lines);
    // Totals: 3 × 12.50 = 37.50 plus 1,234,567.00 is 1,234,604.50, over a quantity of 4.00. The
    // second goods line shows that wide values are not cut but run into the next column.
    const QStringList expected{
        "  Qorvan商贸",
        "        销售出库单",
        "----------------------------",
        "日期：2024-03-10",
        "单号：" + number,
        "客户：甲商行",
        "仓库：商品仓库",
        "----2024-03-15--09:05:07----",
        "品名单价      数量      金额",
        "----------------------------",
        "1、LS01",
        "螺丝",
        "    12.50     3.00     37.50",
        "2、LM02",
        "螺母",
        "1,234,567.00     1.001,234,567.00",
        "----------------------------",
        "数量：4.00",
        "金额：1,234,604.50",
        "大写：" + t.value("SELECT theDX FROM UXS WHERE theNum = ?", {number}).toString(),
        "已收：0.00",
        "收款：现金",
        "应收：1,234,604.50",
        "经手：店小二",
        "录入：系统管理员",
        "",
        "",
        "Qorvan软件  123",
        "web",
    };
    // The amount in words is read from the saved document's theDX rather than built by the test.
    EXPECT_EQ(*lines, expected);
}

TEST(TillReceipt, DiscountedPriceAndMissingNumber)
{
    TradeStore t;
    const QString number = t.saved(DocKind::Sales, t.document(DocKind::Sales)).number;
    // The result is dereferenced unchecked, since the number was just saved.
    const QStringList lines = *tillReceiptLines(*t.s.db, t.s.session, number, QTime(12, 0));
    // 12.50 less 20 %, 2 of them.
    EXPECT_TRUE(lines.contains("    10.00     2.00     20.00")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("已收：24.50"));
    // A number with no document is refused, and the message names that number.
    const Result<QStringList> missing = tillReceiptLines(*t.s.db, t.s.session, "XS000000-0000", QTime(12, 0));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.refusal().message, "单号 XS000000-0000 不存在，没有打印！");
}

// On paper the receipt is plain text in the till font: every line comes back out of the PDF as
// it was built, the padded columns included.
TEST(TillReceipt, PrintsItsLinesAsText)
{
    ensureGuiApplication();
    TradeStore t;
    t.s.session.options.StoreName = QStringLiteral("Qorvan商贸");
    const QString number = t.saved(DocKind::Sales, t.document(DocKind::Sales)).number;
    const QStringList lines = *tillReceiptLines(*t.s.db, t.s.session, number, QTime(12, 0));
    const QString pdf = t.s.dir.filePath("till.pdf");
    {
        QPdfWriter writer(pdf);
        // Paper 80 by 200 mm with no margins must hold the whole receipt on one page.
        writer.setPageSize(QPageSize(QSizeF(80, 200), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        ASSERT_EQ(renderTillReceipt(writer, lines), 1);
    }
    const QStringList printed = pdfText(pdf).split(u'\n');
    // Among the lines, 3.00 × 1.50 = 4.50 is the default document's second goods line.
    for (const char *expected : {"  Qorvan商贸", "单号：XS240315-0001", "    10.00     2.00     20.00",
                                 "     3.00     1.50      4.50", "已收：24.50", "----2024-03-15--12:00:00----"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected << "\n" << pdfText(pdf).toStdString();
}
