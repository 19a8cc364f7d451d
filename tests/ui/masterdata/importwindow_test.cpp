/*
 * Drives the goods and partner import windows end to end. A ChosenFile seam answers the open-file
 * dialog with a workbook the test writes, or a stored sample. A click on the open button previews
 * the file in the grid, and a click on the import button writes to the fixture's database. Each
 * test checks the captions, the preview count in the group box title, whether the import button is
 * enabled, the messages the recorder caught and the rows that reached SShop, SUnits or UKC.
 * Changing chosen.path between clicks lets one window open a second file.
 */
#include "masterdatafixture.h"
#include "workbookfixture.h"

#include "masterdata/importwindow.h"
#include "masterdata/imports.h"
#include "widgets/filedialogs.h"
#include "widgets/seam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace qv;

namespace {

// Answers the open-file dialog with the test's file, and notes what it was asked.
class ChosenFile final : public InstalledSeam<FileDialogs, &setFileDialogs> {
public:
    QString chooseFolder(QWidget *, const QString &) override { return QString(); }
    // Records every filter it is offered, so a test can check that the dialog was asked for
    // workbooks. It answers with whatever path the test last set.
    QString openFile(QWidget *, const QString &, const QString &filter) override
    {
        filters << filter;
        return path;
    }
    QString path;
    QStringList filters;
};

// Thirteen headings in the order the goods window's label asks for; each goods sheet below uses
// them as its first row.
const test::XRow goodsHeadings = {"商品编码", "商品分类", "商品名称", "规格型号", "参数一", "参数二", "参数三",
                                  "单位",     "采购单价", "销售单价", "库存数量", "供应商", "备注"};

} // namespace

// "打开" previews the sheet; choosing a warehouse ticks "保存库存"; "导入" imports, says how
// many goods were created and closes.
TEST(GoodsImportWindow, PreviewsChoosesAWarehouseAndImports)
{
    test::MasterFixture f;
    ChosenFile chosen;
    chosen.path = test::writeXlsx(f.store.dir.path(), "goods.xlsx",
                                  {goodsHeadings,
                                   {"LS01", "五金", "螺丝", "", "", "", "", "个", 2.0, 3.0, 10.0, "", ""},
                                   {"LS02", "五金", "螺母", "", "", "", "", "个", 1.0, 2.0, 5.0, "", ""}});
    auto w = TfrmShop_D(f.ctx, nullptr);
    w->show();
    EXPECT_EQ(w->windowTitle(), "商品导入");
    EXPECT_EQ(w->Label1->text(), "打开的EXCEL文件的底部一定是Sheet1，表格头部顺序为商品编码、商品分类、商品名称、规格型号、"
                                 "参数一、参数二、参数三、单位、采购单价、销售单价、库存数量、供应商、备注");
    EXPECT_FALSE(w->importButton->isEnabled());
    QTest::mouseClick(w->openButton, Qt::LeftButton);
    EXPECT_EQ(chosen.filters, QStringList{WorkbookFileFilter});
    // Three sheet rows give a count of 2, because the heading row is not counted as data.
    EXPECT_EQ(w->GroupBox1->title(), "EXCEL数据  共有 2 条数据");
    EXPECT_TRUE(w->importButton->isEnabled());
    ASSERT_EQ(w->grid->model()->rowCount(), 2);
    EXPECT_EQ(w->grid->model()->index(1, 2).data().toString(), "螺母");
    EXPECT_EQ(w->grid->model()->headerData(2, Qt::Horizontal).toString(), "商品名称");
    EXPECT_EQ(w->grid->columnWidth(2), 100);

    EXPECT_FALSE(w->saveStockBox->isChecked());
    w->wareBox->setFocus();
    // One step down in the warehouse box selects the first warehouse. The tick on 保存库存 follows
    // from that choice alone, not from a click on the check box.
    QTest::keyClick(w->wareBox, Qt::Key_Down);
    EXPECT_EQ(w->wareBox->currentText(), "商品仓库");
    EXPECT_TRUE(w->saveStockBox->isChecked());

    QTest::mouseClick(w->importButton, Qt::LeftButton);
    EXPECT_EQ(f.messages.texts(), QStringList{"成功导入数据 2 条！"});
    EXPECT_EQ(w->result(), QDialog::Accepted);
    // The sum of the counts is 10 + 5 = 15. It is kept in the scaled form the database uses for
    // amounts, so 15 × 10000.
    EXPECT_EQ(f.db().scalar("SELECT SUM(theCount) FROM UKC").toLongLong(), 15 * 10000);
}

// "保存库存" without a warehouse asks for one; a workbook without Sheet1 is refused at once;
// neither imports anything and the window stays open.
TEST(GoodsImportWindow, RefusesWithoutWarehouseAndWithoutSheet1)
{
    test::MasterFixture f;
    ChosenFile chosen;
    chosen.path = test::writeXlsx(f.store.dir.path(), "goods.xlsx",
                                  {goodsHeadings, {"LS01", "", "螺丝", "", "", "", "", "个", 2.0, 3.0, 10.0, "", ""}});
    auto w = TfrmShop_D(f.ctx, nullptr);
    w->show();
    QTest::mouseClick(w->openButton, Qt::LeftButton);
    w->saveStockBox->setChecked(true);
    QTest::mouseClick(w->importButton, Qt::LeftButton);
    EXPECT_EQ(f.messages.texts(), QStringList{"请选择 仓库名称！"});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(f.db().scalar("SELECT COUNT(*) FROM SShop").toInt(), 0);

    // The only sheet is named 商品, so the first sheet is not Sheet1 and opening must fail.
    chosen.path = test::writeXlsx(f.store.dir.path(), "other.xlsx", {goodsHeadings}, {.sheetName = "商品"});
    QTest::mouseClick(w->openButton, Qt::LeftButton);
    EXPECT_EQ(f.messages.last(), "文件“other.xlsx”的第一个工作表不是 Sheet1（而是“商品”），没有导入任何数据。");
    // The refusal also drops the earlier one-row preview: the grid empties, the count leaves the
    // title and import is disabled again.
    EXPECT_FALSE(w->importButton->isEnabled());
    EXPECT_EQ(w->grid->model()->rowCount(), 0);
    EXPECT_EQ(w->GroupBox1->title(), "EXCEL数据");
}

// Partners: the import goes on past a row without a name and says so after the success.
TEST(PartnerImportWindow, ImportsAndNamesTheRowsWithoutAName)
{
    test::MasterFixture f;
    ChosenFile chosen;
    chosen.path = test::writeXlsx(f.store.dir.path(), "units.XLSX",
                                  {{"单位类型", "单位名称", "联系人", "联系电话", "地址", "备注"},
                                   {"客户", "甲公司", "张", "", "", ""},
                                   {"客户", "", "李", "", "", ""},
                                   {"供应商", "乙公司", "", "", "", ""}});
    auto w = TfrmUnits_D(f.ctx, nullptr);
    w->show();
    EXPECT_EQ(w->windowTitle(), "往来单位导入");
    EXPECT_EQ(w->Label1->text(), "打开的EXCEL文件的底部一定是Sheet1，表格头部顺序为单位类型、单位名称、联系人、联系电话、地址、备注");
    EXPECT_EQ(w->wareBox, nullptr);
    QTest::mouseClick(w->openButton, Qt::LeftButton);
    EXPECT_EQ(w->GroupBox1->title(), "EXCEL数据  共有 3 条数据");
    EXPECT_EQ(w->grid->columnWidth(1), 140);
    QTest::mouseClick(w->importButton, Qt::LeftButton);
    // The nameless row is reported by its sheet row, counting the heading as row 1, so the second
    // data row is row 3. The two named rows still save, as the count of 2 below shows.
    EXPECT_EQ(f.messages.texts(), (QStringList{"数据导入 保存成功！", "有 1 行没有单位名称，没有导入：第 3 行。"}));
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(f.db().scalar("SELECT COUNT(*) FROM SUnits").toInt(), 2);
}

// A LibreOffice .xls with formula prices and empty cells previews and imports its prices; a
// file no program can read is refused in words the person can act on.
TEST(GoodsImportWindow, OpensWorkbooksOtherProgramsWrote)
{
    test::MasterFixture f;
    ChosenFile chosen;
    chosen.path = test::testFile("lo-goods.xls");
    auto w = TfrmShop_D(f.ctx, nullptr);
    w->show();
    QTest::mouseClick(w->openButton, Qt::LeftButton);
    EXPECT_EQ(w->GroupBox1->title(), "EXCEL数据  共有 4 条数据");
    ASSERT_EQ(w->grid->model()->rowCount(), 4);
    // Column 9 is 销售单价. The cell holds a formula, and the preview shows its computed value.
    EXPECT_EQ(w->grid->model()->index(0, 9).data().toString(), "18.75");
    EXPECT_EQ(w->grid->model()->index(1, 2).data().toString(), "五金垫圈");
    EXPECT_EQ(w->grid->model()->index(1, 0).data().toString(), "");
    QTest::mouseClick(w->importButton, Qt::LeftButton);
    EXPECT_EQ(f.messages.texts(), QStringList{"成功导入数据 4 条！"});
    // value(1) is the second goods row by ID; its sale price is stored in the same scaled form as
    // other amounts.
    EXPECT_EQ(f.db().texts("SELECT theName || ' ' || theXS FROM SShop ORDER BY ID").value(1), "五金垫圈 7000");

    auto again = TfrmShop_D(f.ctx, nullptr);
    again->show();
    // An HTML page saved under an .xls name: readable text, but not a workbook, and the window
    // must refuse it.
    chosen.path = QDir(f.store.dir.path()).filePath("网页.xls");
    QFile page(chosen.path);
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><table><tr><td>商品名称</td></tr></table></html>");
    page.close();
    QTest::mouseClick(again->openButton, Qt::LeftButton);
    EXPECT_EQ(f.messages.last(),
              "无法打开文件“网页.xls”：它不是表格文件，或者已经损坏。请用表格软件打开它，另存为 .xlsx 文件后再导入。");
    EXPECT_FALSE(again->importButton->isEnabled());
}
