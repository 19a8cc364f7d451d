#include "../masterdata/masterdatafixture.h"
#include "app/tfrmlogin.h"
#include "app/tfrmmain.h"
#include "app/windowdispatch.h"
#include "masterdata/tfrmkcjj.h"
#include "stock/stockcorrectiondialog.h"
#include "stock/stockcountswindow.h"
#include "stock/stockdelete.h"
#include "stock/tfrmkc.h"
#include "stock/tfrmpd_in.h"
#include "masterdata/picturewindows.h"
#include "printrecorder.h"
#include "widgets/rowsetview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace qv;
using test::gridColumn;
using test::menuItem;
using test::onModal;

namespace {

struct Fixture : test::MasterFixture {
    int apple = 0, pear = 0;
    Fixture()
    {
        apple = addGoods("A001", "苹果", "PG");
        pear = addGoods("A002", "梨", "L");
        addStock("商品仓库", apple, "5");
        addStock("商品仓库", pear, "0");
        db().exec("UPDATE UKC SET theCB = 20000"); // cost 2
    }
    QString lastMove()
    {
        QSqlQuery q = db().exec("SELECT theType, ICount, OCount, WCount FROM SList ORDER BY ID DESC LIMIT 1");
        if (!q.next())
            return {};
        return QStringLiteral("%1|%2|%3|%4")
            .arg(q.value(0).toString(), Money::fromDb(q.value(1)).toString(), Money::fromDb(q.value(2)).toString(),
                 Money::fromDb(q.value(3)).toString());
    }
};

constexpr int CodeColumn = 1;
constexpr int CountColumn = 9;

} // namespace

// "修改库存数量 &M": the dialog names the row, refuses what is no number and stays, then saves
// the quantity with its "修改库存" movement row, and the list shows the new quantity.
TEST(StockQueryWindow, QuantityCorrectionWritesItsMovementRow)
{
    Fixture f;
    TfrmKC w(f.ctx);
    w.show();
    EXPECT_EQ(w.windowTitle(), "商品库存查询");
    EXPECT_FALSE(w.excelButton->isEnabled());
    w.query();
    test::selectRow(w.grid, CodeColumn, "A001");
    onModal([&](QDialog *d) {
        auto *dialog = qobject_cast<StockCorrectionDialog *>(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), "TfrmKC_Count");
        EXPECT_EQ(dialog->windowTitle(), "商品仓库 苹果 库存数量");
        EXPECT_EQ(dialog->Edit1->text(), "5");
        dialog->Edit1->setText("1-2");
        dialog->saveButton->click();
        EXPECT_EQ(f.messages.last(), "库存数量 必须是数字，请重新录入！");
        EXPECT_TRUE(dialog->isVisible());
        dialog->Edit1->setText("8");
        dialog->saveButton->click();
    });
    menuItem(w.menu, "修改库存数量 &M")->trigger();
    EXPECT_EQ(f.lastMove(), "修改库存|3|0|8");
    EXPECT_EQ(gridColumn(w.grid, CountColumn), QStringList({"8", "0"}));

    // The cost correction shows in the row's value and the totals.
    onModal([&](QDialog *d) {
        auto *dialog = qobject_cast<StockCorrectionDialog *>(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "商品仓库 苹果 成本单价");
        dialog->Edit1->setText("1.5");
        dialog->saveButton->click();
    });
    menuItem(w.menu, "修改成本单价 &P")->trigger();
    EXPECT_EQ(w.statusLine->text(), "记录：2    数量：8    金额：12");

    // Without the right the items do nothing.
    f.ctx.session.CanModify = "否";
    menuItem(w.menu, "修改库存数量 &M")->trigger();
    EXPECT_EQ(f.lastMove(), "修改库存|3|0|8");
}

// The radio buttons filter by stock state and run the query; the hide box hides cost and
// value while the value total stays.
TEST(StockQueryWindow, StatesAndTheHideBox)
{
    Fixture f;
    TfrmKC w(f.ctx);
    w.show();
    w.stateButton(StockState::Zero)->click();
    EXPECT_TRUE(w.hasQueried());
    EXPECT_EQ(gridColumn(w.grid, CodeColumn), QStringList({"A002"}));
    w.stateButton(StockState::Positive)->click();
    EXPECT_EQ(gridColumn(w.grid, CodeColumn), QStringList({"A001"}));
    w.hideSwitchBox()->click();
    EXPECT_TRUE(w.grid->isColumnHidden(10));
    EXPECT_TRUE(w.grid->isColumnHidden(11));
    EXPECT_EQ(w.statusLine->text(), "记录：1    数量：5    金额：10");
}

// Deleting a row that holds stock warns first, then asks; the row goes with its movement to zero.
TEST(StockQueryWindow, DeletingARowWarnsWhenItHoldsStock)
{
    Fixture f;
    TfrmKC w(f.ctx);
    w.show();
    w.query();
    test::selectRow(w.grid, CodeColumn, "A002");
    menuItem(w.menu, "删除 &D")->trigger();
    EXPECT_EQ(f.messages.texts(), QStringList({"确认要删除吗？该删除将不可恢复！"}));
    test::selectRow(w.grid, CodeColumn, "A001");
    menuItem(w.menu, "删除 &D")->trigger();
    EXPECT_EQ(f.messages.texts().mid(1), QStringList({"库存数量 不为零，请谨慎删除！", "确认要删除吗？该删除将不可恢复！"}));
    EXPECT_EQ(w.rows().size(), 0);
    EXPECT_EQ(f.lastMove(), "修改库存|0|5|0");
}

// The category's "库存警戒设置 &K" dialog proposes the store's defaults and sets every goods item.
TEST(StockQueryWindow, CategoryLimitsDialog)
{
    Fixture f;
    f.db().exec("UPDATE SShop SET theType = '水果'");
    f.ctx.session.options.DefMinStock = "1";
    f.ctx.session.options.DefMaxStock = "100";
    TfrmKCJJ w(f.ctx, "水果");
    EXPECT_EQ(w.windowTitle(), "水果 库存警戒设置");
    EXPECT_EQ(w.Edit1->text(), "1");
    w.Edit2->setText("50");
    w.saveButton->click();
    EXPECT_EQ(f.messages.last(), "水果 库存警戒设置 保存成功！");
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM SShop WHERE theKCMin = 10000 AND theKCMax = 500000"), 2);
}

// At start-up with the alert on, the stock query opens on the rows outside their limits, with
// no menu and "Excel" off until the first query.
TEST(StockQueryWindow, TheAlertOpensAtStartUp)
{
    Fixture f;
    f.db().exec("UPDATE SDept SET theTX = 1");
    f.db().exec("UPDATE SShop SET theKCMin = 20000, theKCMax = 100000"); // 2 to 10: the 0 pears are short
    f.ctx.session.options.StockAlertOn = true;
    TfrmMain main(f.ctx, WindowDispatch::standard());
    TfrmLogin login(f.ctx, main);
    login.show();
    login.userBox()->setCurrentText("系统管理员");
    login.passwordEdit()->setText("");
    login.dateEdit()->setDate(QDate(2024, 3, 15));
    QTest::mouseClick(login.loginButton(), Qt::LeftButton);
    TfrmKC *alert = nullptr;
    for (QWidget *w : main.openChildren())
        if (auto *kc = qobject_cast<TfrmKC *>(w))
            alert = kc;
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(gridColumn(alert->grid, CodeColumn), QStringList({"A002"}));
    EXPECT_FALSE(alert->excelButton->isEnabled());
    EXPECT_EQ(alert->grid->contextMenuPolicy(), Qt::NoContextMenu);
    // The first query replaces the alert's condition.
    alert->query();
    EXPECT_EQ(alert->rows().size(), 2);
}

// A stock count: the sheet of the warehouse, a goods scanned twice and another typed in, and
// one press posts a loss and a surplus, printed after the commit, and keeps the sheet.
TEST(StockQueryWindow, StockCountPostsALossAndASurplus)
{
    Fixture f;
    test::PrintRecorder printer;
    TfrmKC kc(f.ctx);
    kc.show();
    const QStringList opened = test::modalsOpenedBy([&] { kc.countButton->click(); });
    EXPECT_EQ(opened, QStringList({"TfrmPD_In"}));

    TfrmPD_In w(f.ctx);
    w.show();
    w.postButton->click();
    EXPECT_EQ(f.messages.last(), "请先 生成盘点表！");
    w.makeButton->click();
    ASSERT_EQ(w.sheet->rowCount(), 2);
    EXPECT_EQ(w.sheet->item(0, TfrmPD_In::Book)->text(), "0"); // 梨 before 苹果
    w.scanEdit->setFocus();
    QTest::keyClicks(w.scanEdit, "A002");
    QTest::keyClick(w.scanEdit, Qt::Key_Return);
    QTest::keyClicks(w.scanEdit, "A002");
    QTest::keyClick(w.scanEdit, Qt::Key_Return);
    EXPECT_EQ(w.sheet->item(0, TfrmPD_In::Counted)->text(), "2");
    EXPECT_EQ(w.sheet->item(0, TfrmPD_In::Difference)->text(), "2");
    w.sheet->item(1, TfrmPD_In::Counted)->setText("1-2");
    w.postButton->click();
    EXPECT_EQ(f.messages.last(), "第 2 行 实盘数量 必须是数字，请重新录入！");
    w.sheet->item(1, TfrmPD_In::Counted)->setText("4");
    EXPECT_EQ(w.sheet->item(1, TfrmPD_In::Difference)->text(), "-1");
    w.postButton->click();
    EXPECT_TRUE(f.messages.last().startsWith("盘点保存成功！ 生成单据：BS")) << f.messages.last().toStdString();
    ASSERT_EQ(printer.jobs.size(), 2);
    EXPECT_EQ(printer.jobs[0].routine, PrintRoutine::PrintBS);
    EXPECT_EQ(printer.jobs[1].routine, PrintRoutine::PrintBY);
    EXPECT_EQ(f.count("SELECT theCount FROM UKC WHERE SID = ?", {f.apple}), 4 * 10000);
    EXPECT_EQ(f.count("SELECT theCount FROM UKC WHERE SID = ?", {f.pear}), 2 * 10000);
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM QStockCount"), 1);
}

// The picture items: the row's goods in the view, and the wall of every goods item listed,
// each once, in list order.
TEST(StockQueryWindow, PictureItemsOpenTheViewAndTheWallOfTheListedGoods)
{
    Fixture f;
    f.addStock("东区仓库", f.apple, "1");
    TfrmKC w(f.ctx);
    w.show();
    w.query();
    ASSERT_EQ(w.rows().size(), 3);
    w.grid->selectRow(0);
    EXPECT_EQ(test::modalsOpenedBy([&] { menuItem(w.menu, StockQueryItem::Picture)->trigger(); }),
              QStringList({"TfrmPic_V"}));
    QStringList wallTitles;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto *wall = qobject_cast<TfrmPic_List *>(QApplication::activeModalWidget())) {
            wallTitles << wall->objectName() + ":" + QString::number(wall->count());
            wall->reject();
        }
    });
    watch.start();
    menuItem(w.menu, StockQueryItem::Pictures)->trigger();
    EXPECT_EQ(wallTitles, QStringList({"TfrmPic_List:2"}));
    EXPECT_TRUE(f.messages.shown.isEmpty());
}

// One stray figure must not write off goods unasked: posting first shows the lines that differ
// and the loss and surplus it will book, in quantity and value; No posts nothing. In 盘点记录 the
// kept sheet shows its counted lines below it, and says so once its loss has been deleted.
TEST(StockQueryWindow, StockCountShowsWhatItWillBookAndAsksFirst)
{
    Fixture f; // 苹果 5 and 梨 0, purchase price 2
    TfrmPD_In w(f.ctx);
    w.show();
    w.makeButton->click();
    ASSERT_EQ(w.sheet->rowCount(), 2);
    w.sheet->item(0, TfrmPD_In::Counted)->setText("3");
    w.sheet->item(1, TfrmPD_In::Counted)->setText("0");
    f.messages.answers = {false};
    w.postButton->click();
    ASSERT_EQ(f.messages.shown.last().kind, "ask");
    EXPECT_EQ(f.messages.shown.last().caption, "盘点过账");
    EXPECT_TRUE(f.messages.askedDefaultNo.last());
    EXPECT_EQ(f.messages.last(), "以下 2 种商品账实不符：\n"
                                 "A002 梨：账面 0，实盘 3，差异 3\n"
                                 "A001 苹果：账面 5，实盘 0，差异 -5\n\n"
                                 "将生成报损单：数量 5，金额 10\n"
                                 "将生成报溢单：数量 3，金额 6\n"
                                 "确定过账吗？");
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM QStockCount"), 0);
    EXPECT_EQ(f.count("SELECT theCount FROM UKC WHERE SID = ?", {f.apple}), 5 * 10000);
    EXPECT_TRUE(w.isVisible());

    f.messages.answers = {true};
    w.postButton->click();
    EXPECT_TRUE(f.messages.last().startsWith("盘点保存成功！")) << f.messages.last().toStdString();
    EXPECT_EQ(f.count("SELECT theCount FROM UKC WHERE SID = ?", {f.apple}), 0);
    const QString loss = f.db().scalar("SELECT BSNum FROM QStockCount").toString();
    ASSERT_TRUE(deleteStockDocument(f.db(), f.ctx.session, DocKind::Loss, loss, BelowZeroConsent::NotGiven).ok());

    StockCountsWindow counts(f.ctx);
    counts.show();
    counts.query();
    ASSERT_EQ(counts.rows().size(), 1);
    counts.grid->selectRow(0);
    EXPECT_EQ(counts.currentText("docState"), "报损单已删除");
    EXPECT_EQ(counts.currentText("BSNum"), loss);
    ASSERT_EQ(counts.linesGrid->rows().size(), 2);
    EXPECT_EQ(counts.linesGrid->rows().text(0, "theName"), "梨");
    EXPECT_EQ(counts.linesGrid->rows().text(1, "difference"), "-5");
}

// A count books a loss and a surplus: without the right to either document the count does
// not open, and says which right is missing.
TEST(StockQueryWindow, StockCountNeedsTheLossAndSurplusRights)
{
    Fixture f;
    f.db().exec("DELETE FROM SLevel WHERE UID = ? AND MNum = '314'", {f.ctx.session.UserId});
    TfrmKC kc(f.ctx);
    kc.show();
    EXPECT_EQ(test::modalsOpenedBy([&] { kc.countButton->click(); }), QStringList());
    EXPECT_EQ(f.messages.last(), "没有 商品报溢单 的权限，不能盘点过账！");
}
