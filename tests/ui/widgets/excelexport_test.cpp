#include "../masterdata/masterdatafixture.h"
#include "masterdata/tfrmshop_m.h"
#include "trade/details.h"
#include "trade/detailwindow.h"
#include "trade/managementwindow.h"
#include "trade/tradesave.h"
#include "widgets/rowsetview.h"
#include "workbookdeskrecorder.h"
#include "workbookreader.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>

using namespace qv;
using test::readBook;

namespace {

// Goods whose numbers have leading zeros and whose prices are not plain in binary.
struct ExportFixture : test::MasterFixture {
    test::WorkbookDeskRecorder desk;
    // The workbooks go to a temporary folder of the test's own.
    QTemporaryDir tmp;
    QByteArray savedTmp = qgetenv("TMPDIR");
    int customer = 0, a = 0, b = 0;
    ~ExportFixture()
    {
        if (savedTmp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", savedTmp);
    }
    ExportFixture()
    {
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
        a = addGoods("0012", "苹果", "PG", "水果");
        b = addGoods("000123", "香蕉", "XJ", "水果");
        db().exec("UPDATE SShop SET theXS = 125000, theJH = 99500 WHERE ID = ?", {a});
        db().exec("UPDATE SShop SET theXS = 99500 WHERE ID = ?", {b});
        customer = addPartner("客户甲", "KHJ", "张三", "客户");
        db().exec("UPDATE SUnits SET thePho = '0755-12345678' WHERE ID = ?", {customer});
        recordPartnerBaseline(db(), customer);
    }
    void sell(int goods, const char *quantity, const char *received)
    {
        ctx.session.options.AllowNegative = true;
        TradeDocument doc;
        doc.header = {customer, "客户甲", QDate(2024, 3, 15), "商品仓库", "店小二", "现金", "掌柜", "", received, false};
        TradeLine l;
        l.row = 1;
        l.goodsId = goods;
        l.price = "9.95";
        l.quantity = QString::fromUtf8(quantity);
        l.discount = "100";
        doc.lines = {l};
        ASSERT_TRUE(saveTradeDocument(db(), ctx.session, DocKind::Sales, doc).ok());
    }
};

} // namespace

// "Excel" on the goods list writes the listed goods, in the order the grid shows them, with the
// purchase price the list hides, and opens the workbook.
TEST(ExcelExport, GoodsListOpensItsWorkbook)
{
    ExportFixture f;
    f.ctx.session.options.StoreName = "";
    TfrmShop_M w(f.ctx);
    w.show();
    w.query();
    w.hidePurchasePriceBox->click();
    w.grid->model()->sort(0, Qt::DescendingOrder); // by 商品编码, as a title click does
    w.excelButton->click();

    ASSERT_EQ(f.desk.opened.size(), 1);
    EXPECT_TRUE(f.messages.shown.isEmpty()) << f.messages.last().toStdString();
    EXPECT_EQ(QFileInfo(f.desk.last()).fileName(), "商品表.xlsx");
    const auto book = readBook(f.desk.last());
    ASSERT_TRUE(book.ok) << book.error.toStdString();
    EXPECT_EQ(book.value("A1"), "商品表"); // no store name: the bare suffix
    EXPECT_EQ(book.merged(), QStringList({"A1:J1"}));
    EXPECT_EQ(book.row(2, 10), QStringList({"序号", "商品编码", "商品分类", "商品名称", "规格型号", "单位", "采购单价",
                                            "销售单价", "备注", "状态"}));
    EXPECT_EQ(book.row(3, 10), QStringList({"1", "0012", "水果", "苹果", "", "个", "9.95", "12.5", "", "启用"}));
    EXPECT_EQ(book.row(4, 10), QStringList({"2", "000123", "水果", "香蕉", "", "个", "2", "9.95", "", "启用"}));
    EXPECT_EQ(book.type("B3"), "text");
    EXPECT_EQ(book.type("H3"), "number");
    EXPECT_EQ(book.maxRow(), 4);
    EXPECT_EQ(book.footer(), "&CQorvan进销存软件 www.qorvan.cn 共&N页，第&P页");

    // A second export of the same title does not write over the first, which may still be open.
    w.excelButton->click();
    ASSERT_EQ(f.desk.opened.size(), 2);
    EXPECT_NE(f.desk.opened[0], f.desk.opened[1]);
    EXPECT_TRUE(QFileInfo::exists(f.desk.opened[0]));
    for (const QString &p : f.desk.opened)
        QFile::remove(p);
}

// Without the export right "Excel" does nothing at all; a workbook that cannot be written gets
// the message and leaves nothing behind; when nothing can open it, the user is told where it is
// and may keep a copy elsewhere.
TEST(ExcelExport, RefusedUnwritableAndUnopenedWorkbooks)
{
    ExportFixture f;
    TfrmShop_M w(f.ctx);
    w.show();
    w.query();

    f.ctx.session.CanExport = "否";
    w.excelButton->click();
    EXPECT_TRUE(f.desk.opened.isEmpty());
    EXPECT_TRUE(f.messages.shown.isEmpty());
    f.ctx.session.CanExport = "是";

    QTemporaryDir dir;
    const QByteArray tmp = qgetenv("TMPDIR");
    {
        QFile blocker(dir.filePath("not-a-folder"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        qputenv("TMPDIR", QFile::encodeName(blocker.fileName()));
        w.excelButton->click();
        qputenv("TMPDIR", tmp);
    }
    EXPECT_TRUE(f.desk.opened.isEmpty());
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_EQ(f.messages.shown[0].kind, "error");
    EXPECT_EQ(f.messages.last(), "无法创建Xls文件，请确认是否安装EXCEL");

    f.desk.canOpen = false;
    f.desk.saveAs = dir.filePath("留底.xlsx");
    f.messages.answers = {true};
    w.excelButton->click();
    ASSERT_EQ(f.desk.opened.size(), 1);
    ASSERT_EQ(f.messages.shown.size(), 2);
    EXPECT_EQ(f.messages.shown[1].kind, "ask");
    EXPECT_TRUE(f.messages.last().contains(QDir::toNativeSeparators(f.desk.opened[0])));
    EXPECT_EQ(readBook(f.desk.saveAs).row(3, 2), QStringList({"1", "0012"}));
    EXPECT_TRUE(QFileInfo::exists(f.desk.opened[0])) << "the written file is never lost";
    QFile::remove(f.desk.opened[0]);
}

// The sales management list: documents with their totals row.
TEST(ExcelExport, ManagementListWithItsTotals)
{
    ExportFixture f;
    f.sell(f.a, "2", "10");
    f.sell(f.b, "1", "0");
    f.ctx.session.options.StoreName = "东街店";
    ManagementWindow w(f.ctx, DocKind::Sales);
    w.show();
    w.query();
    w.excelButton->click();
    ASSERT_EQ(f.desk.opened.size(), 1);
    const auto book = readBook(f.desk.last());
    ASSERT_TRUE(book.ok) << book.error.toStdString();
    EXPECT_EQ(book.value("A1"), "东街店销售表");
    EXPECT_EQ(book.row(2, 5), QStringList({"序号", "销售日期", "单号", "客户名称", "联系人"}));
    EXPECT_EQ(book.value("B3"), "2024-03-15");
    EXPECT_EQ(book.value("F3"), "0755-12345678");
    EXPECT_EQ(book.type("F3"), "text");
    EXPECT_EQ(book.value("A5"), "合计");
    EXPECT_EQ(book.row(5, 10).mid(7), QStringList({"29.85", "10", "19.85"}));
    QFile::remove(f.desk.last());
}

// The sales detail: "Excel" with the contacts hidden keeps their columns at width 0; "统计 &T"
// writes the customers × goods workbook of the same condition and opens it.
TEST(ExcelExport, SalesDetailAndItsStatistics)
{
    ExportFixture f;
    f.sell(f.a, "2", "10");
    f.sell(f.b, "1", "0");
    f.ctx.session.options.StoreName = "东街店";
    DetailWindow w(f.ctx, DocKind::Sales);
    w.show();
    w.query();
    w.hideSwitchBox()->click();
    w.excelButton->click();
    ASSERT_EQ(f.desk.opened.size(), 1);
    auto book = readBook(f.desk.last());
    ASSERT_TRUE(book.ok) << book.error.toStdString();
    EXPECT_EQ(book.value("A1"), "东街店销售出库明细表");
    EXPECT_TRUE(book.hidden("E") && book.hidden("F") && book.hidden("G"));
    EXPECT_EQ(book.value("F3"), "0755-12345678");
    EXPECT_EQ(book.value("A5"), "合计");
    EXPECT_EQ(book.row(5, 15).mid(13), QStringList({"3", "29.85"}));
    QFile::remove(f.desk.last());

    f.ctx.session.CanExport = "否"; // the statistics ask for no export right
    test::menuItem(w.menu, DetailItem::Statistics)->trigger();
    ASSERT_EQ(f.desk.opened.size(), 2);
    EXPECT_EQ(QFileInfo(f.desk.last()).fileName(), "东街店销售出库统计表.xlsx");
    book = readBook(f.desk.last());
    ASSERT_TRUE(book.ok) << book.error.toStdString();
    EXPECT_EQ(book.row(1, 13), QStringList({"序号", "客户名称", "联系人", "联系电话", "地址", "香蕉", "苹果", "合计数量",
                                            "合计金额", "收款金额", "应收金额", "仓库名称", "经手人"}));
    EXPECT_EQ(book.row(2, 13), QStringList({"1", "客户甲", "张三", "0755-12345678", "", "1", "2", "3", "29.85", "10",
                                            "19.85", "商品仓库", "店小二"}));
    EXPECT_EQ(book.maxRow(), 2); // goods in the order of their numbers: 000123 before 0012
    QFile::remove(f.desk.last());
}

// A long export shows its progress; "取消" stops it, and nothing is opened or left behind.
TEST(ExcelExport, ProgressCanBeCancelled)
{
    ExportFixture f;
    QWidget parent;
    parent.show();
    bool shown = false;
    QString written;
    const QString path = showWorkbook(&parent, "东街店商品表", 100, [&](const QString &p, const ExportProgress &progress) {
        written = p;
        for (int i = 0; i < 100; ++i) {
            QTest::qWait(20);
            auto *dialog = parent.findChild<QProgressDialog *>();
            if (dialog && dialog->isVisible()) {
                shown = true;
                EXPECT_EQ(dialog->labelText(), "正在导出 东街店商品表 …");
                dialog->cancel();
            }
            if (!progress(i, 100))
                return ExportOutcome::Cancelled;
        }
        return ExportOutcome::Written;
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(path.isEmpty());
    EXPECT_TRUE(f.desk.opened.isEmpty());
    EXPECT_TRUE(f.messages.shown.isEmpty());
    EXPECT_EQ(QFileInfo(written).fileName(), "东街店商品表.xlsx");
}

// The last phase, while the file is put together (seconds for a long list), is shown as such
// rather than as a finished bar; "取消" still works there, and nothing is opened or left.
TEST(ExcelExport, LastPhaseIsShownAndCanBeCancelled)
{
    ExportFixture f;
    QWidget parent;
    parent.show();
    QString label;
    int maximum = -1;
    const QString path = showWorkbook(&parent, "东街店商品表", 100, [&](const QString &, const ExportProgress &progress) {
        for (int i = 0; i <= 100; i += 50)
            if (!progress(i, 100))
                return ExportOutcome::Cancelled;
        for (int tick = 0; tick < 100; ++tick) {
            QTest::qWait(20);
            auto *dialog = parent.findChild<QProgressDialog *>();
            if (dialog && dialog->isVisible()) {
                label = dialog->labelText();
                maximum = dialog->maximum();
                dialog->cancel();
            }
            if (!progress.finishing())
                return ExportOutcome::Cancelled;
        }
        return ExportOutcome::Written;
    });
    EXPECT_EQ(label, "正在生成文件 东街店商品表.xlsx …");
    EXPECT_EQ(maximum, 0); // busy: no count can be given in this phase
    EXPECT_TRUE(path.isEmpty());
    EXPECT_TRUE(f.desk.opened.isEmpty());
    EXPECT_TRUE(f.messages.shown.isEmpty());
}
