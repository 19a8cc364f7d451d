#include "../trade/tradefixture.h"
#include "guiapp.h"
#include "pdftext.h"
#include "printing/printroutines.h"
#include "printing/reportrenderer.h"
#include "trade/tradedelete.h"

#include <QDir>

using namespace qv;
using namespace qv::test;

namespace {

// A store with documents to print, and the PDF files a print makes.
struct PrintStore : TradeStore {
    PrintStore() { ensureGuiApplication(); }
    // QORVAN_KEEP_PDF=DIR keeps the files there, to be looked at.
    QString pdf(const char *name)
    {
        const QString keep = qEnvironmentVariable("QORVAN_KEEP_PDF");
        return QDir(keep.isEmpty() ? s.dir.path() : keep).filePath(QString::fromLatin1(name) + QStringLiteral(".pdf"));
    }

    // Prints one document to a PDF; the number of pages (0: refused).
    int print(PrintRoutine routine, const QString &number, const QString &file)
    {
        const Result<ReportData> data = documentPrintData(*s.db, routine, number, QStringLiteral("2024-03-15 10:20:30"));
        if (!data)
            return 0;
        return renderReportToPdf(builtInTemplate(printRoutineDef(routine)->templateName), *data, file);
    }

    void setStore(const QString &column, const QString &value)
    {
        s.db->exec(QStringLiteral("UPDATE SDept SET %1 = ?").arg(column), {value});
    }
};

} // namespace

// A long purchase receipt runs onto a second page that repeats the page header; the totals
// and the store's lines come once, after the last line. Numbers, amounts and names come back
// out of the PDF exactly.
TEST(DocumentPrint, LongPurchaseReceiptRepeatsHeaderAndTotalsFollowTheLastLine)
{
    PrintStore t;
    t.setStore("thePhone", "电话：0571-88886666");
    TradeDocument doc = t.document(DocKind::Purchase);
    doc.lines.clear();
    for (int row = 1; row <= 60; ++row)
        doc.lines.push_back(t.line(row, row % 2 ? t.screws : t.nuts, "1234.5", "1"));
    doc.header.received = QStringLiteral("0");
    const QString number = t.saved(DocKind::Purchase, doc).number;
    const QString file = t.pdf("cg");
    ASSERT_EQ(t.print(PrintRoutine::PrintIn_CG, number, file), 2);
    ASSERT_EQ(pdfPages(file), 2);

    const QString first = pdfText(file, 1), second = pdfText(file, 2);
    for (const QString &page : {first, second}) {
        EXPECT_TRUE(page.contains(QStringLiteral("Qorvan商贸采购入库单"))) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("单号：") + number));
        EXPECT_TRUE(page.contains(QStringLiteral("供应商：甲商行")));
        EXPECT_TRUE(page.contains(QStringLiteral("商品编码")));
    }
    EXPECT_FALSE(first.contains(QStringLiteral("合计")));
    EXPECT_FALSE(first.contains(QStringLiteral("0571-88886666")));
    EXPECT_TRUE(first.contains(QStringLiteral("1,234.50")));
    // 60 lines: the page holds 50 of them after its 27 mm header.
    EXPECT_TRUE(first.contains(QStringLiteral("LM02")));
    EXPECT_TRUE(second.contains(QStringLiteral("合计")));
    EXPECT_TRUE(second.contains(QStringLiteral("74,070.00"))) << second.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("电话：0571-88886666")));
    EXPECT_TRUE(second.contains(QStringLiteral("谢谢惠顾，欢迎再次光临！")));
    EXPECT_TRUE(second.contains(QStringLiteral("打印：2024-03-15 10:20:30")));
    EXPECT_TRUE(second.contains(QStringLiteral("应付金额：74070")));
    // Line 51 is the first of the second page.
    EXPECT_TRUE(second.contains(QRegularExpression(QStringLiteral("\\b51\\s+LS01\\s+螺丝"))));
    EXPECT_FALSE(first.contains(QRegularExpression(QStringLiteral("\\b51\\s+LS01"))));
}

// The form's texts stand where its layout puts them: x from the left edge of the paper (10 mm
// margin, half a millimetre inside each box), rows from the top margin (10 mm) of their band.
TEST(DocumentPrint, TextsStandWhereTheLayoutPutsThem)
{
    PrintStore t;
    const QString number = t.saved(DocKind::Purchase, t.document(DocKind::Purchase)).number;
    const QString file = t.pdf("positions");
    ASSERT_EQ(t.print(PrintRoutine::PrintIn_CG, number, file), 1);
    const QList<PdfWord> words = pdfWords(file, 1);
    struct Case {
        const char *text;
        double left;  // box x + 0.5 from the margin; a right-aligned text gives its right end
        double row;   // top of its 5 mm row, from the top margin
        bool right = false;
    };
    // The page header (27 mm): rows at 7, 12, 17, headings at 22; lines from 27; the total
    // row after the two lines at 37, the footer rows at 42 and 47, the store lines from 52.
    const Case cases[] = {
        {"供应商：甲商行", 0.5, 7},    {"联系人：", 96.5, 7},          {"电话：", 0.5, 12},
        {"地址：", 96.5, 12},          {"采购日期：2024-03-10", 0.5, 17}, {"仓库名称：商品仓库", 48.5, 17},
        {"经手人：店小二", 96.5, 17},  {"序号", 0, 22},                {"商品名称", 35.5, 22},
        {"规格型号", 80.5, 22},        {"备注", 170.5, 22},            {"单价", 134.5, 22, true},
        {"金额", 169.5, 22, true},     {"螺丝", 35.5, 27},             {"25.00", 169.5, 27, true},
        {"螺母", 35.5, 32},            {"4.50", 169.5, 32, true},       {"合计", 0, 37},
        {"29.50", 168.5, 37, true},    {"付款金额：29.5", 0.5, 42},     {"付款方式：现金", 48.5, 42},
        {"录单人：系统管理员", 96.5, 42}, {"应付金额：0", 0.5, 47},       {"累计应付：200", 48.5, 47},
        {"谢谢惠顾，欢迎再次光临！", 0.5, 62},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const auto w = std::find_if(words.begin(), words.end(), [&](const PdfWord &w) { return w.text == text; });
        ASSERT_NE(w, words.end()) << c.text;
        const double x = c.right ? w->right : w->left;
        if (c.left > 0)
            EXPECT_NEAR(x, 10 + c.left, 0.3) << c.text;
        EXPECT_GE(w->top, 10 + c.row) << c.text;
        EXPECT_LE(w->top, 10 + c.row + 1.5) << c.text;
    }
    const auto numberWord = std::find_if(words.begin(), words.end(),
                                         [&](const PdfWord &w) { return w.text == QStringLiteral("单号：") + number; });
    ASSERT_NE(numberWord, words.end());
    EXPECT_NEAR(numberWord->left, 10 + 145.5, 0.3);
    EXPECT_GE(numberWord->top, 27);
}

// The sales form shows the price after the discount next to the discounted amount; the
// print-all form the price before it, next to the same amount.
TEST(DocumentPrint, SalesFormsShowDiscountedAndUndiscountedPrices)
{
    PrintStore t;
    const QString number = t.saved(DocKind::Sales, t.document(DocKind::Sales)).number;
    struct Case {
        PrintRoutine routine;
        const char *file;
        const char *screwLine; // price, quantity, amount of the screws (12.50 less 20 %, 2 of them)
    };
    const Case cases[] = {{PrintRoutine::PrintOut_XS, "xs", "10.00\\s+2\\s+20.00"},
                          {PrintRoutine::PrintOut_XS1, "xs1", "12.50\\s+2\\s+20.00"},
                          {PrintRoutine::PrintOut_XSP, "xsp", "10.00\\s+2\\s+20.00"}};
    for (const Case &c : cases) {
        const QString file = t.pdf(c.file);
        ASSERT_EQ(t.print(c.routine, number, file), 1) << c.file;
        const QString text = pdfText(file);
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("螺丝.*") + QString::fromLatin1(c.screwLine))))
            << c.file << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Qorvan商贸销售出库单"))) << c.file;
        EXPECT_TRUE(text.contains(number)) << c.file;
        EXPECT_TRUE(text.contains(QStringLiteral("24.50"))) << c.file;
    }
    // The parameter form heads three columns with the store's parameter names.
    EXPECT_TRUE(pdfText(t.pdf("xsp")).contains(QRegularExpression(QStringLiteral("产品批号\\s+生产日期\\s+有效期至"))));
    EXPECT_TRUE(pdfText(t.pdf("xs1")).contains(QStringLiteral("客户名称：甲商行")));
}

// A deleted sales issue still prints from its list, but "print all" skips it; a number of no
// document prints nothing at all and says so.
TEST(DocumentPrint, DeletedSalesSkippedByPrintAllAndMissingNumbersRefused)
{
    PrintStore t;
    const QString number = t.saved(DocKind::Sales, t.document(DocKind::Sales)).number;
    ASSERT_TRUE(deleteTradeDocument(*t.s.db, t.s.session, DocKind::Sales, number, BelowZeroConsent::NotGiven));
    EXPECT_TRUE(documentPrintData(*t.s.db, PrintRoutine::PrintOut_XS, number, {}));
    const Result<ReportData> all = documentPrintData(*t.s.db, PrintRoutine::PrintOut_XS1, number, {});
    ASSERT_FALSE(all);
    EXPECT_EQ(all.refusal().message, missingDocumentMessage(number));
    for (PrintRoutine r : {PrintRoutine::PrintIn_CG, PrintRoutine::PrintIn_FK, PrintRoutine::PrintBS, PrintRoutine::XSSK,
                           PrintRoutine::PrintOut_XT})
        EXPECT_EQ(documentPrintData(*t.s.db, r, "XS240315-9999", {}).refusal().message,
                  QStringLiteral("单号 XS240315-9999 不存在，没有打印！"));
}

// Every form prints from its own statements: the header of each kind of document, its lines,
// its title, and the settlement rows of the two settlement histories.
TEST(DocumentPrint, EveryRoutineFindsItsDocument)
{
    PrintStore t;
    const QString purchase = t.saved(DocKind::Purchase, t.document(DocKind::Purchase)).number;
    const QString sale = t.saved(DocKind::Sales, t.document(DocKind::Sales)).number;
    const QString purchaseReturn = t.saved(DocKind::PurchaseReturn, t.document(DocKind::PurchaseReturn)).number;
    const QString salesReturn = t.saved(DocKind::SalesReturn, t.document(DocKind::SalesReturn)).number;
    Database &db = *t.s.db;
    // Stock and money documents written as their saves leave them (their windows come later).
    db.exec("INSERT INTO UDB (theDate, theNum, theDel, DName, WName, UName, IName, Remark, theSum, theDX, myDate, theCount) "
            "VALUES ('2024-03-15', 'DB240315-0001', '否', '商品仓库', '二号库', '店小二', '系统管理员', '', 50000, '伍元整', '2024-03-15', 10000)");
    db.exec("INSERT INTO UDB_List (theNum, SID, thePrice, theCount, theSum, Remark, theBH) VALUES ('DB240315-0001', ?, 50000, 10000, 50000, '', 1)",
            {t.nuts});
    db.exec("INSERT INTO UFK (theDate, theNum, UID, MName, theDel, theFK, AName, UName, IName, Remark, theDX, myDate) "
            "VALUES ('2024-03-15', 'FK240315-0001', ?, '甲商行', '否', 12345000, '现金', '掌柜', '系统管理员', 'O''Neil', '壹仟贰佰叁拾肆元伍角整', '2024-03-15')",
            {t.partner});
    db.exec("INSERT INTO UBY (theDate, theNum, theDel, WName, UName, IName, Remark, theSum, theDX, myDate, theCount) "
            "VALUES ('2024-03-15', 'BY240315-0001', '否', '二号库', '店小二', '系统管理员', '盘点多出', 30000, '叁元整', '2024-03-14', 10000)");
    db.exec("INSERT INTO UBY_List (theNum, SID, thePrice, theCount, theSum, Remark, theBH) VALUES ('BY240315-0001', ?, 30000, 10000, 30000, '', 1)",
            {t.nuts});
    db.exec("INSERT INTO USK (theDate, theNum, UID, MName, theDel, theSK, AName, UName, IName, Remark, theDX, myDate) "
            "VALUES ('2024-03-15', 'SK240315-0001', ?, '甲商行', '否', 5000000, '现金', '掌柜', '系统管理员', '', '伍佰元整', '2024-03-15')",
            {t.partner});
    t.s.skipBookCheck("stock and money documents written without their postings, for printing only");
    struct Case {
        PrintRoutine routine;
        QString number;
        QStringList expected;
    };
    const Case cases[] = {
        {PrintRoutine::PrintIn_CG, purchase, {"Qorvan商贸采购入库单", "付款方式：现金", "累计应付："}},
        {PrintRoutine::PrintIn_CT, purchaseReturn, {"Qorvan商贸采购退货单", "规格", "退货日期：2024-03-10"}},
        {PrintRoutine::PrintOut_XT, salesReturn, {"Qorvan商贸销售退货单", "客户名称：甲商行", "应付金额："}},
        {PrintRoutine::XSSK, sale, {"Qorvan商贸收款单", "收款人员", "2024-03-15", "24.50"}},
        {PrintRoutine::CGFK, purchase, {"Qorvan商贸付款单", "付款人员", "29.50"}},
        {PrintRoutine::PrintDB, "DB240315-0001", {"Qorvan商贸商品调拨单", "调出仓库：商品仓库", "调入仓库：二号库", "LM02"}},
        {PrintRoutine::PrintBY, "BY240315-0001", {"Qorvan商贸商品报溢单", "报溢日期：2024-03-14", "仓库名称：二号库", "3.00", "备注：盘点多出"}},
        {PrintRoutine::PrintOut_SK, "SK240315-0001", {"Qorvan商贸收款单", "客户名称：甲商行", "收款金额", "500.00", "伍佰元整"}},
        {PrintRoutine::PrintIn_FK, "FK240315-0001", {"Qorvan商贸付款单", "1,234.50", "壹仟贰佰叁拾肆元伍角", "O'Neil"}},
    };
    for (const Case &c : cases) {
        const QString file = t.pdf(qPrintable(printRoutineDef(c.routine)->templateName));
        ASSERT_EQ(t.print(c.routine, c.number, file), 1) << c.number.toStdString();
        const QString text = pdfText(file);
        for (const QString &e : c.expected)
            EXPECT_TRUE(text.contains(e)) << c.number.toStdString() << " lacks " << e.toStdString() << "\n"
                                          << text.toStdString();
    }
}

// Typed text prints as typed, cut at its box: a long name never runs into the next column, and
// an amount too wide for its box is made smaller, never cut.
TEST(DocumentPrint, LongTextsAreCutToTheirBoxesAndAmountsShrink)
{
    PrintStore t;
    const QString longName = QStringLiteral("“特级”O'Neil牌不锈钢六角螺丝加长型号适用于各种机械设备维修保养专用");
    t.s.db->exec("UPDATE SShop SET theName = ? WHERE ID = ?", {longName, t.screws});
    TradeDocument doc = t.document(DocKind::Purchase);
    doc.lines = {t.line(1, t.screws, "123456789", "10")};
    doc.header.received = QStringLiteral("0");
    const QString number = t.saved(DocKind::Purchase, doc).number;
    const QString file = t.pdf("long");
    ASSERT_EQ(t.print(PrintRoutine::PrintIn_CG, number, file), 1);
    const QString text = pdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("“特级”O'Neil牌不锈钢"))) << text.toStdString();
    EXPECT_FALSE(text.contains(longName));
    EXPECT_TRUE(text.contains(QStringLiteral("123,456,789.00")));
    EXPECT_TRUE(text.contains(QStringLiteral("1,234,567,890.00")));
    // The model column right of the name still reads as it is.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\bM6\\b"))));
}

// One label per goods of the filter, each with a barcode that scans back to the goods number;
// a number Code 39 cannot hold gets its label without bars.
TEST(LabelPrint, OneLabelPerGoodsAndTheBarcodeScansToTheGoodsNumber)
{
    PrintStore t;
    for (int i = 1; i <= 12; ++i)
        t.addGoods(QStringLiteral("24031500%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("标签商品%1").arg(13 - i, 2, 10, QLatin1Char('0')), "1", "2.5");
    t.s.db->exec("UPDATE SShop SET theDel = '是' WHERE theNum = 'LM02'");
    t.s.db->exec("UPDATE SShop SET theNum = 'ls01' WHERE theNum = 'LS01'");
    Condition filter;
    filter.add(" AND (theName LIKE ?)", {"标签商品%"});
    const ReportData labels = labelPrintData(*t.s.db, filter, {});
    ASSERT_EQ(labels.sets.at("goods").size(), 12);
    const QString file = t.pdf("tm");
    ASSERT_EQ(renderReportToPdf(builtInTemplate("tm"), labels, file), 12);
    EXPECT_EQ(pdfPages(file), 12);
    const QString stem = t.s.dir.filePath("label");
    // In the goods list's order, by name here: the last goods added comes first.
    EXPECT_EQ(decodedBarcodes(file, 1, stem), QStringList{"CODE-39:2403150012"});
    EXPECT_EQ(decodedBarcodes(file, 12, stem), QStringList{"CODE-39:2403150001"});
    const QString last = pdfText(file, 12);
    EXPECT_TRUE(last.contains(QStringLiteral("名称：标签商品12"))) << last.toStdString();
    EXPECT_TRUE(last.contains(QStringLiteral("单价：2.50")));
    EXPECT_TRUE(last.contains(QStringLiteral("2403150001")));

    // The current goods only; deleted goods never print.
    const ReportData one = labelPrintData(*t.s.db, Condition().add(" AND (ID = ?)", {t.screws}), {});
    ASSERT_EQ(one.sets.at("goods").size(), 1);
    EXPECT_EQ(labelPrintData(*t.s.db, Condition().add(" AND (ID = ?)", {t.nuts}), {}).sets.at("goods").size(), 0);
    const QString odd = t.pdf("odd");
    ASSERT_EQ(renderReportToPdf(builtInTemplate("tm"), one, odd), 1);
    EXPECT_TRUE(decodedBarcodes(odd, 1, stem).isEmpty());
    EXPECT_TRUE(pdfText(odd).contains(QStringLiteral("无法生成条码")));
    EXPECT_TRUE(pdfText(odd).contains(QStringLiteral("ls01")));
}
