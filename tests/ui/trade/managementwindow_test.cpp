#include "../masterdata/masterdatafixture.h"
#include "exportrecorder.h"
#include "printrecorder.h"
#include "trade/entrygrid.h"
#include "trade/entrywindow.h"
#include "masterdata/tfrmshop_m.h"
#include "masterdata/tfrmszk.h"
#include "trade/details.h"
#include "trade/detailwindow.h"
#include "trade/tfrmcb_xs.h"
#include "trade/managementwindow.h"
#include "trade/tradesave.h"
#include "widgets/rowsetview.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace qv;
using test::gridColumn;
using test::menuItem;
using test::onModal;

namespace {

struct Fixture : test::MasterFixture {
    int customer = 0;
    int apple = 0;
    Fixture()
    {
        ctx.session.options.AllowNegative = true;
        apple = addGoods("A001", "苹果", "PG");
        db().exec("INSERT INTO SUnits (theName, thePY, theType, theState, theDel, theYS, theYF) "
                  "VALUES ('客户甲', 'KHJ', '客户', '启用', '否', 0, 0)");
        customer = db().scalar("SELECT max(ID) FROM SUnits").toInt();
        recordPartnerBaseline(db(), customer);
    }
    // A sales issue of `quantity` apples at 5, `received` of it paid now.
    QString sell(const char *quantity, const char *received, bool preSave = false)
    {
        TradeDocument doc;
        doc.header = {customer, "客户甲", QDate(2024, 3, 15), "商品仓库", "店小二", "现金", "掌柜", "", received, preSave};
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

constexpr int NumberColumn = 1;

} // namespace

// A day's sales in the sales management list: a query with a filter, the selected
// document's lines and money rows below, the footer; delete answers No, then Yes, and the
// list comes back with the same condition, the customer's balance as before the sale.
TEST(ManagementWindow, QuerySelectDeleteAndTheListRefreshesWithItsCondition)
{
    Fixture f;
    const QString paid = f.sell("2", "10");
    const QString owed = f.sell("3", "5");
    f.sell("1", "5", true);
    ManagementWindow w(f.ctx, DocKind::Sales);
    w.show();
    EXPECT_EQ(w.objectName(), "TfrmXS_M");
    EXPECT_EQ(w.windowTitle(), "销售出库管理");
    EXPECT_FALSE(w.excelButton->isEnabled());

    w.filterBox("应收单")->setChecked(true);
    w.query();
    EXPECT_EQ(gridColumn(w.grid, NumberColumn), QStringList({owed}));
    EXPECT_EQ(w.statusLine->text(), "销售数量：1    合计金额：15    收款金额：5    应收金额：10");
    EXPECT_TRUE(w.excelButton->isEnabled());
    w.filterBox("应收单")->setChecked(false);
    w.query();
    ASSERT_EQ(w.rows().size(), 3);
    test::selectRow(w.grid, NumberColumn, owed);
    EXPECT_EQ(w.linesGrid->rows().size(), 1);
    EXPECT_EQ(w.linesGrid->rows().text(0, "theCount"), "3");
    EXPECT_EQ(w.moneyGrid->rows().text(0, "theMoney"), "5");

    f.messages.answers = {false, true};
    menuItem(w.menu, "删除 &D")->trigger();
    EXPECT_EQ(w.rows().size(), 3) << "No deletes nothing";
    menuItem(w.menu, "删除 &D")->trigger();
    EXPECT_EQ(f.messages.shown.last().text, "确认要删除吗？该删除将不可恢复！");
    EXPECT_FALSE(gridColumn(w.grid, NumberColumn).contains(owed));
    EXPECT_TRUE(gridColumn(w.grid, NumberColumn).contains(paid));
    EXPECT_EQ(f.db().scalar("SELECT theYS FROM SUnits WHERE ID = ?", {f.customer}).toLongLong(), 0);

    w.filterBox("已删除")->setChecked(true);
    w.query();
    EXPECT_EQ(gridColumn(w.grid, NumberColumn), QStringList({owed}));
    const int asked = int(f.messages.shown.size());
    menuItem(w.menu, "删除 &D")->trigger();
    EXPECT_EQ(int(f.messages.shown.size()), asked) << "a deleted document is not asked about again";
}

// Printing goes through the print seam; a pre-saved document has no form, "打印全部" prints
// every listed one; the settle item on a document with nothing due says so; modify opens the
// entry window on a pre-saved document and the list follows its save.
TEST(ManagementWindow, PrintSettleAndModifyItems)
{
    Fixture f;
    test::PrintRecorder printer;
    const QString paid = f.sell("2", "10");
    const QString stored = f.sell("1", "5", true);
    ManagementWindow w(f.ctx, DocKind::Sales);
    w.show();
    w.query();
    test::selectRow(w.grid, NumberColumn, stored);
    menuItem(w.menu, "打印销售出库单 &P")->trigger();
    EXPECT_TRUE(printer.jobs.isEmpty());
    menuItem(w.menu, "打印全部销售出库单 &A")->trigger();
    EXPECT_EQ(printer.jobs, QList<PrintJob>({{PrintRoutine::PrintOut_XS1, stored}, {PrintRoutine::PrintOut_XS1, paid}}));

    test::selectRow(w.grid, NumberColumn, paid);
    menuItem(w.menu, "收款 &S")->trigger();
    EXPECT_EQ(f.messages.last(), QStringLiteral("单号 %1 应收金额 为零，不能收款！").arg(paid));

    test::selectRow(w.grid, NumberColumn, stored);
    onModal([](QDialog *d) {
        auto *e = qobject_cast<EntryWindow *>(d);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->StringGrid1->cell(1, e->StringGrid1->columns().quantity), "1");
        e->StringGrid1->setCell(1, e->StringGrid1->columns().quantity, "4");
        e->mySumMoney();
        e->BitBtn1->click();
    });
    menuItem(w.menu, "修改 &M")->trigger();
    test::selectRow(w.grid, NumberColumn, stored);
    EXPECT_EQ(w.currentText("theYC"), "否") << "posted by the entry window, and the list refreshed";
    EXPECT_EQ(w.currentText("theHJ"), "20");
}

// The detail query's "不显示联系人、联系电话、地址" runs the query again and hides the three
// contact columns; unticked, they show again.
TEST(DetailWindow, HidingTheContactsRunsTheQueryAgain)
{
    Fixture f;
    f.sell("2", "10");
    ListWindow w(f.ctx, detailListDef(DocKind::Sales));
    w.show();
    EXPECT_EQ(w.objectName(), "TfrmXS_MX");
    w.query();
    ASSERT_EQ(w.rows().size(), 1);
    QCheckBox *hide = nullptr;
    for (QCheckBox *b : w.findChildren<QCheckBox *>())
        if (b->text() == "不显示联系人、联系电话、地址")
            hide = b;
    ASSERT_NE(hide, nullptr);
    const int contact = w.rows().column("thePro");
    f.sell("1", "5");
    hide->click();
    EXPECT_EQ(w.rows().size(), 2) << "the query ran again";
    for (int c : {contact, contact + 1, contact + 2})
        EXPECT_TRUE(w.grid->isColumnHidden(c)) << c;
    hide->click();
    EXPECT_FALSE(w.grid->isColumnHidden(contact));
    EXPECT_EQ(w.statusLine->text(), "销售出库明细数量：2    数量合计：3    金额合计：15    成本合计：0    利润合计：15");
}

// "修改成本 &M" of the sales detail: the cost follows the unit cost as it is typed; saving
// says so and the detail shows the new cost and profit.
TEST(DetailWindow, EditingALinesCostRefreshesCostAndProfit)
{
    Fixture f;
    f.sell("4", "20");
    DetailWindow w(f.ctx, DocKind::Sales);
    w.show();
    w.query();
    ASSERT_EQ(w.rows().size(), 1);
    onModal([](QDialog *d) {
        auto *c = qobject_cast<TfrmCB_XS *>(d);
        ASSERT_NE(c, nullptr);
        c->Edit9->clear();
        QTest::keyClicks(c->Edit9, "2.5");
        EXPECT_EQ(c->Edit10->text(), "10");
        c->BitBtn1Click();
    });
    menuItem(w.menu, "修改成本 &M")->trigger();
    EXPECT_EQ(f.messages.last(), "商品成本修改 保存成功！");
    EXPECT_EQ(w.currentText("cost"), "10");
    EXPECT_EQ(w.currentText("profit"), "10");
}

// "修改销售折扣 &Z" of the goods list sets that goods' discount only.
TEST(DiscountEdit, FromTheGoodsListSetsTheGoodsDiscount)
{
    Fixture f;
    const int pear = f.addGoods("A002", "梨", "L");
    TfrmShop_M w(f.ctx);
    w.show();
    w.runQuery();
    test::selectRow(w.grid, 2, "梨");
    onModal([](QDialog *d) {
        auto *z = qobject_cast<TfrmSZK *>(d);
        ASSERT_NE(z, nullptr);
        z->Edit1->clear();
        z->BitBtn1Click();
        EXPECT_TRUE(z->isVisible()) << "an empty discount is refused";
        QTest::keyClicks(z->Edit1, "90");
        z->BitBtn1Click();
    });
    menuItem(w.menu, "修改销售折扣 &Z")->trigger();
    EXPECT_EQ(f.messages.texts().mid(f.messages.texts().size() - 2),
              QStringList({"销售折扣 不能为空，请重新录入！", "商品分类折扣 修改 保存成功！"}));
    EXPECT_EQ(f.db().scalar("SELECT theZK FROM SShop WHERE ID = ?", {pear}).toInt(), 90);
    EXPECT_EQ(f.db().scalar("SELECT theZK FROM SShop WHERE ID = ?", {f.apple}).toInt(), 100);
}

// "Excel" hands the listed documents with the list's export layout and footer sums to the
// spreadsheet export, titled with the store's name; without the export right nothing happens.
TEST(ManagementWindow, ExcelHandsTheListToTheExport)
{
    Fixture f;
    test::ExportRecorder sheets;
    f.sell("2", "10");
    f.sell("3", "5");
    f.ctx.session.options.StoreName = "东街店";
    ManagementWindow w(f.ctx, DocKind::Sales);
    w.show();
    w.excelButton->click();
    EXPECT_TRUE(sheets.jobs.isEmpty()) << "nothing before the first query";
    w.query();
    w.excelButton->click();
    ASSERT_EQ(sheets.jobs.size(), 1);
    const ExportJob &job = sheets.jobs.first();
    EXPECT_EQ(job.title, "东街店销售表");
    EXPECT_EQ(job.rows.size(), 2);
    EXPECT_EQ(job.layout.columns.front().heading, "销售日期");
    ASSERT_EQ(job.totals.size(), 3u);
    EXPECT_EQ(job.totals.at("theHJ"), Money::units(25));
    f.ctx.session.CanExport = "否";
    w.excelButton->click();
    EXPECT_EQ(sheets.jobs.size(), 1);
}

// Deleting a sales return whose goods were sold again takes them out of stock: where the store
// forbids negative stock, the list asks first with the stock left; No leaves the return as it was.
TEST(ManagementWindow, DeleteLeavingStockBelowZeroAsksFirst)
{
    Fixture f;
    TradeDocument back;
    back.header = {f.customer, "客户甲", QDate(2024, 3, 15), "商品仓库", "店小二", "现金", "掌柜", "", "0", false};
    TradeLine l;
    l.row = 1;
    l.goodsId = f.apple;
    l.code = "A001";
    l.price = "5";
    l.quantity = "4";
    l.discount = "100";
    back.lines = {l};
    const Result<TradeSaved> saved = saveTradeDocument(f.db(), f.ctx.session, DocKind::SalesReturn, back);
    ASSERT_TRUE(saved.ok());
    f.sell("4", "20");
    f.ctx.session.options.AllowNegative = false;
    ManagementWindow w(f.ctx, DocKind::SalesReturn);
    w.show();
    w.query();
    test::selectRow(w.grid, NumberColumn, saved->number);

    f.messages.answers = {true, false};
    menuItem(w.menu, "删除 &D")->trigger();
    EXPECT_EQ(f.messages.shown.last().text, "删除后 苹果 在 商品仓库 的库存将为 -4，确定删除吗？");
    EXPECT_EQ(gridColumn(w.grid, NumberColumn), QStringList({saved->number}));
    EXPECT_EQ(f.db().scalar("SELECT theDel FROM UXS_O WHERE theNum = ?", {saved->number}).toString(), "否");
    f.messages.answers = {true, true};
    menuItem(w.menu, "删除 &D")->trigger();
    EXPECT_EQ(f.db().scalar("SELECT theDel FROM UXS_O WHERE theNum = ?", {saved->number}).toString(), "是");
}
