#include "../../core/reports/reportfixture.h"
#include "../masterdata/masterdatafixture.h"
#include "app/tfrmlogin.h"
#include "app/tfrmmain.h"
#include "exportrecorder.h"
#include "masterdata/tfrmshop_m.h"
#include "reports/periodreportwindow.h"
#include "reports/reportchart.h"
#include "reports/statisticswindow.h"
#include "reports/tfrmlist.h"
#include "reports/tfrmslist.h"
#include "stock/tfrmkc.h"
#include "widgets/rowsetview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

using namespace qv;
using test::gridColumn;
using test::gridTitles;
using test::menuItem;
using test::onModal;

namespace {

// The report store behind windows: every document kind on known dates, messages and exports recorded.
struct Fixture {
    test::ReportStore r;
    test::MessageRecorder messages;
    test::ExportRecorder exports;
    AppContext ctx;
    Fixture()
    {
        ctx.db = r.s.db.get();
        ctx.app = r.s.app;
        ctx.session = r.s.session;
        ctx.loggedIn = true;
    }
};

} // namespace

// The daily report from the business date's month, then over 31 January to 1 March: the bar
// reaches its end, the grid shows 31 rows newest first, the chart a point per row, and "Excel"
// lays out the day columns. A reversed range is refused and leaves the report shown.
TEST(PeriodReportWindow, ComputesWithProgressAndChartsEachRow)
{
    Fixture f;
    PeriodReportWindow w(f.ctx, ReportPeriod::Day);
    w.show();
    EXPECT_EQ(w.windowTitle(), "日报表");
    EXPECT_EQ(w.queryButton->text(), "统计");
    EXPECT_EQ(w.fromDate->date(), QDate(2024, 2, 16));
    EXPECT_EQ(w.toDate->date(), QDate(2024, 3, 15));
    EXPECT_TRUE(w.filterBox("营业日期")->isChecked());
    EXPECT_FALSE(w.excelButton->isEnabled());
    EXPECT_EQ(w.grid->model()->rowCount(), 0); // UBB is not shown before "统计"

    w.fromDate->setDate(QDate(2024, 1, 31));
    w.toDate->setDate(QDate(2024, 3, 1));
    QTest::mouseClick(w.queryButton, Qt::LeftButton);
    EXPECT_EQ(w.progressBar->maximum(), 31);
    EXPECT_EQ(w.progressBar->value(), 31);
    ASSERT_EQ(w.grid->model()->rowCount(), 31);
    EXPECT_EQ(gridColumn(w.grid, 0).first(), "2024-03-01");
    EXPECT_EQ(gridTitles(w.grid).size(), 31);
    EXPECT_EQ(gridTitles(w.grid)[13], "销售合计");
    EXPECT_EQ(gridColumn(w.grid, 13)[1], "24.5"); // 29 February
    EXPECT_EQ(w.chart->seriesCount(), 3);
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(w.chart->pointCount(s), 31);
    EXPECT_EQ(w.chart->categories().first(), "2024-01-31");

    ASSERT_TRUE(w.excelButton->isEnabled());
    QTest::mouseClick(w.excelButton, Qt::LeftButton);
    ASSERT_EQ(f.exports.jobs.size(), 1);
    EXPECT_EQ(f.exports.jobs[0].title, "Qorvan商贸日报表");
    EXPECT_EQ(f.exports.jobs[0].layout.columns.size(), 31u);
    EXPECT_EQ(f.exports.jobs[0].rows.size(), 31);

    // With a warehouse ticked, the receipts still count.
    w.warehouseBox->setCurrentText("二号库");
    w.filterBox("仓库名称")->setChecked(true);
    QTest::mouseClick(w.queryButton, Qt::LeftButton);
    EXPECT_EQ(gridColumn(w.grid, 13)[1], "0");
    EXPECT_EQ(gridColumn(w.grid, 23)[0], "30"); // 收款金额 on 1 March

    w.fromDate->setDate(QDate(2024, 3, 2));
    QTest::mouseClick(w.queryButton, Qt::LeftButton);
    EXPECT_EQ(f.messages.last(), "营业日期 选择错误，请重新选择！");
    EXPECT_EQ(w.grid->model()->rowCount(), 31);
}

// The monthly report from a 31st runs through February to March, one row a month.
TEST(PeriodReportWindow, MonthlyMemberStepsByCalendarMonths)
{
    Fixture f;
    PeriodReportWindow w(f.ctx, ReportPeriod::Month);
    EXPECT_EQ(w.windowTitle(), "月报表");
    EXPECT_EQ(w.fromDate->date(), QDate(2023, 4, 1));
    EXPECT_EQ(w.toDate->date(), QDate(2024, 3, 31));
    w.fromDate->setDate(QDate(2024, 1, 31));
    w.toDate->setDate(QDate(2024, 3, 1));
    w.BitBtn1Click();
    EXPECT_EQ(gridColumn(w.grid, 0), QStringList({"2024-03", "2024-02", "2024-01"}));
    EXPECT_EQ(w.chart->pointCount(0), 3);
}

// Opened from a stock row, the movement record lists that warehouse only; from the goods list,
// every warehouse. Its "Excel" carries the goods block.
TEST(MovementRecordWindow, FromAStockRowListsOnlyThatWarehouse)
{
    Fixture f;
    TfrmKC stock(f.ctx);
    stock.show();
    stock.query();
    int row = -1;
    for (int i = 0; i < stock.grid->model()->rowCount(); ++i)
        if (stock.grid->rows().text(i, QStringLiteral("WName")) == "二号库" &&
            stock.grid->rows().text(i, QStringLiteral("theNum")) == "LS01")
            row = i;
    ASSERT_GE(row, 0);
    stock.grid->setCurrentIndex(stock.grid->model()->index(row, 0));
    QStringList warehouses, types;
    onModal([&](QDialog *d) {
        auto *w = qobject_cast<TfrmSList *>(d);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), "商品流动记录");
        EXPECT_EQ(w->field(0)->text(), "LS01");
        EXPECT_EQ(w->field(2)->text(), "螺丝");
        EXPECT_EQ(w->field(6)->text(), "12.5");
        warehouses = gridColumn(w->grid, 2);
        types = gridColumn(w->grid, 3);
        QTest::mouseClick(w->excelButton, Qt::LeftButton);
        d->reject();
    });
    menuItem(stock.menu, "查看流动记录 &V")->trigger();
    EXPECT_EQ(warehouses, QStringList({"二号库", "二号库"}));
    EXPECT_EQ(types, QStringList({"采购退货", "商品报溢"}));
    ASSERT_EQ(f.exports.jobs.size(), 1);
    ASSERT_TRUE(f.exports.jobs[0].goods);
    EXPECT_EQ(f.exports.jobs[0].goods->code, "LS01");
    EXPECT_TRUE(f.exports.jobs[0].layout.goodsBlock);
    EXPECT_EQ(f.exports.jobs[0].title, "Qorvan商贸商品流动表");

    TfrmShop_M goods(f.ctx);
    goods.show();
    goods.query();
    for (int i = 0; i < goods.grid->model()->rowCount(); ++i)
        if (goods.grid->rows().text(i, QStringLiteral("theNum")) == "LS01")
            goods.grid->setCurrentIndex(goods.grid->model()->index(i, 0));
    int listed = 0;
    onModal([&](QDialog *d) {
        listed = qobject_cast<TfrmSList *>(d)->grid->model()->rowCount();
        d->reject();
    });
    menuItem(goods.menu, "查看流动记录 &L")->trigger();
    EXPECT_EQ(listed, 9);
}

// Goods without movements: the goods block and an empty list; "Excel" does nothing.
TEST(MovementRecordWindow, NoMovementsExportsNothing)
{
    Fixture f;
    const int idle = f.r.addGoods("X9", "闲置", "1", "2");
    TfrmSList w(f.ctx, idle);
    EXPECT_EQ(w.field(2)->text(), "闲置");
    EXPECT_EQ(w.grid->model()->rowCount(), 0);
    w.BitBtn1Click();
    EXPECT_TRUE(f.exports.jobs.isEmpty());
}

// The money flow log: everything newest first with the balance on the status line; the type
// drop-down offers the words postings write and takes a typed one.
TEST(MoneyFlowWindow, ListsWithTotalsAndBalance)
{
    Fixture f;
    TfrmList w(f.ctx);
    w.show();
    EXPECT_EQ(w.windowTitle(), "资金流动日志");
    QComboBox *type = w.choiceFilter("theType");
    EXPECT_EQ(type->count(), 16);
    EXPECT_TRUE(type->isEditable());
    QTest::mouseClick(w.queryButton, Qt::LeftButton);
    EXPECT_TRUE(w.statusLine->text().contains("结余合计："));
    EXPECT_EQ(gridColumn(w.grid, 1).first(), "收款单录入");

    // Typed, one character at a time, as a person types it.
    for (const QChar ch : QStringLiteral("收款单录入"))
        QTest::sendKeyEvent(QTest::Click, type->lineEdit(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
    EXPECT_TRUE(w.filterBox("日志类型")->isChecked());
    QTest::mouseClick(w.queryButton, Qt::LeftButton);
    EXPECT_EQ(gridColumn(w.grid, 1), QStringList({"收款单录入"}));
    EXPECT_EQ(w.statusLine->text(), "日志数量：1    收入合计：30    支出合计：0    结余合计：30");
    QTest::mouseClick(w.excelButton, Qt::LeftButton);
    ASSERT_EQ(f.exports.jobs.size(), 1);
    EXPECT_TRUE(f.exports.jobs[0].layout.balance.has_value());
}

// Statistics grouped by goods name: the column is named after the grouping, the chart shows the
// groups, and "Excel" heads its column with the grouping of the last computation.
TEST(StatisticsWindow, GroupsByTheChosenItemAndExportsUnderIt)
{
    Fixture f;
    StatisticsWindow w(f.ctx, DocKind::Sales);
    w.show();
    EXPECT_EQ(w.windowTitle(), "销售出库统计");
    EXPECT_EQ(w.findChild<QGroupBox *>()->title(), "统计条件");
    EXPECT_EQ(w.groupingBox->currentText(), "客户名称");
    EXPECT_FALSE(w.filterBox("销售日期")->isChecked());
    w.groupingBox->setCurrentText("商品名称");
    QTest::mouseClick(w.queryButton, Qt::LeftButton);
    EXPECT_EQ(gridTitles(w.grid), QStringList({"商品名称", "数量", "金额"}));
    EXPECT_EQ(w.grid->model()->rowCount(), 2);
    EXPECT_EQ(w.chart->categories().size(), 2);
    EXPECT_EQ(w.chart->categories().first(), "螺丝"); // 60 before 13.5

    w.groupingBox->setCurrentText("颜色"); // not computed yet: the export keeps 商品名称
    QTest::mouseClick(w.excelButton, Qt::LeftButton);
    ASSERT_EQ(f.exports.jobs.size(), 1);
    EXPECT_EQ(f.exports.jobs[0].layout.columns[0].heading, "商品名称");
    EXPECT_EQ(f.exports.jobs[0].title, "Qorvan商贸销售出库统计表");

    QTest::mouseClick(w.queryButton, Qt::LeftButton);
    EXPECT_EQ(gridTitles(w.grid).first(), "客户名称");
    EXPECT_EQ(gridColumn(w.grid, 0), QStringList({"甲商行"}));
}

// The report menu items open their windows inside the main window.
TEST(ReportMenu, ItemsOpenTheirWindows)
{
    test::MasterFixture f;
    f.ctx.loggedIn = false;
    TfrmMain main(f.ctx);
    TfrmLogin login(f.ctx, main);
    login.show();
    login.userBox()->setCurrentText("系统管理员");
    QTest::mouseClick(login.loginButton(), Qt::LeftButton);
    ASSERT_TRUE(f.ctx.loggedIn);
    const std::pair<const char *, const char *> children[] = {
        {"N31", "资金流动日志"}, {"N67", "日报表"},       {"N68", "月报表"},       {"E1", "年报表"},
        {"N72", "采购入库统计"}, {"N73", "采购退货统计"}, {"N75", "销售出库统计"}, {"N76", "销售退货统计"}};
    for (const auto &[item, caption] : children) {
        SCOPED_TRACE(item);
        main.menuClick(QString::fromLatin1(item));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<QWidget *> open = main.openChildren();
        ASSERT_EQ(open.size(), 1);
        EXPECT_EQ(open.first()->windowTitle(), caption);
    }
    EXPECT_TRUE(f.messages.shown.isEmpty());
}
