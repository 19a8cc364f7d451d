#include "../masterdata/masterdatafixture.h"
#include "app/tfrmlogin.h"
#include "app/tfrmmain.h"
#include "exportrecorder.h"
#include "printrecorder.h"
#include "settlement/balancewindow.h"
#include "settlement/docsettlement.h"
#include "settlement/moneydocs.h"
#include "settlement/moneyentrywindow.h"
#include "settlement/moneylistwindow.h"
#include "settlement/settlewindow.h"
#include "settlement/statementwindow.h"
#include "trade/managementwindow.h"
#include "trade/tradesave.h"
#include "widgets/rowsetview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace qv;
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
        customer = addPartner("客户甲", "KHJ", "张三", "客户");
        recordPartnerBaseline(db(), customer);
    }
    // A sales issue of `quantity` apples at 5, `received` of it paid now.
    QString sell(const char *quantity, const char *received) { return save(DocKind::Sales, quantity, received); }
    QString save(DocKind kind, const char *quantity, const char *received)
    {
        TradeDocument doc;
        doc.header = {customer, "客户甲", QDate(2024, 3, 15), "商品仓库", "店小二", "现金", "掌柜", "", received, false};
        TradeLine l;
        l.row = 1;
        l.goodsId = apple;
        l.code = "A001";
        l.price = "5";
        l.quantity = QString::fromUtf8(quantity);
        l.discount = "100";
        doc.lines = {l};
        const Result<TradeSaved> r = saveTradeDocument(db(), ctx.session, kind, doc);
        EXPECT_TRUE(r.ok());
        return r ? r->number : QString();
    }
    Money receivable() { return Money::fromDb(db().scalar("SELECT theYS FROM SUnits WHERE ID = ?", {customer})); }
};

constexpr int NumberColumn = 1;

} // namespace

// "收款 &S" on a sale with 10 outstanding opens its settlement window captioned with the
// number, the whole outstanding amount proposed; more is refused and the window stays;
// 6 is taken, the window closes and the list shows 4 still due. A settled document is refused
// with its message.
TEST(SettleWindow, SettlesFromTheManagementRow)
{
    Fixture f;
    const QString paid = f.sell("2", "10");
    const QString owed = f.sell("3", "5");
    ManagementWindow w(f.ctx, DocKind::Sales);
    w.show();
    w.query();
    test::selectRow(w.grid, NumberColumn, owed);
    bool stayed = false;
    onModal([&](QDialog *d) {
        auto *s = qobject_cast<SettleWindow *>(d);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->objectName(), "TfrmXS_SK");
        EXPECT_EQ(s->windowTitle(), owed + " 收款");
        EXPECT_EQ(s->GroupBox1->title(), owed + " 收款");
        EXPECT_EQ(s->Edit1->text(), "10");
        EXPECT_EQ(s->DBLookupComboBox2->currentText(), f.ctx.session.DefPayee);
        s->Edit1->setText("10.01");
        s->BitBtn1->click();
        stayed = s->isVisible();
        s->Edit1->setText("6");
        s->BitBtn1->click();
    });
    menuItem(w.menu, "收款 &S")->trigger();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(f.messages.texts(), QStringList({"收款金额 大于 应收金额，请重新录入！"}));
    test::selectRow(w.grid, NumberColumn, owed);
    EXPECT_EQ(w.currentText("theYS"), "4");
    EXPECT_EQ(w.currentText("theSJ"), "11");
    EXPECT_EQ(f.receivable(), Money::units(4));

    test::selectRow(w.grid, NumberColumn, paid);
    menuItem(w.menu, "收款 &S")->trigger();
    EXPECT_EQ(f.messages.last(), QStringLiteral("单号 %1 应收金额 为零，不能收款！").arg(paid));
}

// "收款录入" from the receivables query opens the receipt for the row's customer with the whole
// balance, without continuous entry; saved, it prints, closes, and the query shows the new
// balance. An overpaid customer's negative balance is taken the same way, back to zero.
TEST(BalanceWindow, AReceiptPrefilledFromTheReceivablesQuery)
{
    Fixture f;
    test::PrintRecorder printer;
    f.sell("3", "5"); // 10 owed
    BalanceWindow w(f.ctx, BalanceSide::Receivable);
    w.show();
    EXPECT_EQ(w.objectName(), "TfrmUnits_YS");
    w.filterBox("单位名称")->setChecked(true);
    w.textFilter("theName")->setText("KHJ");
    w.query();
    ASSERT_EQ(w.rows().size(), 1);
    EXPECT_EQ(w.statusLine->text(), "往来单位数量：1    应收金额：10");
    w.grid->setCurrentIndex(w.grid->model()->index(0, 1));
    onModal([&](QDialog *d) {
        auto *e = qobject_cast<MoneyEntryWindow *>(d);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->objectName(), "TfrmSK_In");
        EXPECT_EQ(e->Edit1->text(), "客户甲");
        EXPECT_EQ(e->Lab_Units->text(), QString::number(f.customer));
        EXPECT_EQ(e->Edit2->text(), "10");
        EXPECT_EQ(e->myFrom, "ys");
        EXPECT_FALSE(e->CheckBox1->isChecked());
        EXPECT_FALSE(e->CheckBox1->isVisible());
        EXPECT_EQ(e->focusWidget(), e->Edit2);
        e->Edit2->setText("12");
        e->BitBtn1->click();
    });
    menuItem(w.menu, "收款录入")->trigger();
    EXPECT_EQ(w.statusLine->text(), "往来单位数量：1    应收金额：-2");
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_EQ(printer.jobs.first().routine, PrintRoutine::PrintOut_SK);

    onModal([](QDialog *d) {
        auto *e = qobject_cast<MoneyEntryWindow *>(d);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Edit2->text(), "-2");
        e->BitBtn1->click();
    });
    menuItem(w.menu, "收款录入")->trigger();
    EXPECT_EQ(w.statusLine->text(), "往来单位数量：1    应收金额：0");
    EXPECT_TRUE(f.receivable().isZero());
    // Nothing owed: the item does nothing.
    EXPECT_TRUE(test::modalsOpenedBy([&] { menuItem(w.menu, "收款录入")->trigger(); }).isEmpty());
    EXPECT_TRUE(f.messages.shown.isEmpty());
}

// The payment window from the menu: the supplier found by its pinyin code with Enter, the
// checks' messages in order with the focus on their field, continuous entry starting afresh;
// the payment list deletes with the reversal after the question.
TEST(MoneyEntryWindow, PaymentFromTheMenuAndItsList)
{
    Fixture f;
    test::PrintRecorder printer;
    const int supplier = f.addPartner("供应商乙", "GYSY", "李四", "供应商");
    f.db().exec("UPDATE SUnits SET theYF = 500000 WHERE ID = ?", {supplier}); // owed 50
    recordPartnerBaseline(f.db(), supplier);
    MoneyEntryWindow w(f.ctx, DocKind::Payment);
    w.show();
    EXPECT_EQ(w.windowTitle(), "付款单");
    EXPECT_EQ(w.GroupBox1->title(), "付款信息");
    w.BitBtn1->click();
    EXPECT_EQ(f.messages.last(), "供应商 不能为空！ 请在 供应商 处 按回车 选择 供应商！");
    EXPECT_EQ(w.focusWidget(), w.Edit1);
    QTest::keyClicks(w.Edit1, "GYS");
    QTest::keyClick(w.Edit1, Qt::Key_Return);
    EXPECT_EQ(w.Edit1->text(), "供应商乙");
    EXPECT_EQ(w.Lab_Units->text(), QString::number(supplier));
    EXPECT_EQ(w.focusWidget(), w.Edit2);
    // A name typed over the chosen one leaves no partner chosen; a name nobody has offers the
    // quick partner entry.
    QTest::keyClicks(w.Edit1, "X");
    EXPECT_EQ(w.Lab_Units->text(), "");
    EXPECT_EQ(test::modalsOpenedBy([&] { QTest::keyClick(w.Edit1, Qt::Key_Return); }), QStringList({"TfrmNewUnits"}));
    w.Edit1->setText("GYS");
    QTest::keyClick(w.Edit1, Qt::Key_Return);
    EXPECT_EQ(w.Lab_Units->text(), QString::number(supplier));
    w.BitBtn1->click(); // the amount still "0"
    EXPECT_EQ(f.messages.last(), "付款金额 不能等于零！");
    w.Edit2->setText("1-2");
    w.BitBtn1->click();
    EXPECT_EQ(f.messages.last(), "付款金额 必须是数字，请重新录入！");
    w.Edit2->setText("20");
    w.BitBtn1->click();
    EXPECT_TRUE(w.isVisible()) << "continuous entry";
    EXPECT_EQ(w.Edit1->text(), "");
    EXPECT_EQ(w.Edit2->text(), "0");
    EXPECT_EQ(printer.jobs, QList<PrintJob>({{PrintRoutine::PrintIn_FK, w.lastSaved()}}));
    EXPECT_EQ(f.db().scalar("SELECT theYF FROM SUnits WHERE ID = ?", {supplier}).toLongLong(), 300000);

    MoneyListWindow list(f.ctx, DocKind::Payment);
    list.show();
    EXPECT_EQ(list.objectName(), "TfrmFK_M1");
    EXPECT_EQ(list.windowTitle(), "付款管理");
    list.query();
    ASSERT_EQ(list.rows().size(), 1);
    EXPECT_EQ(list.statusLine->text(), "付款数量：1    付款合计：20");
    list.grid->setCurrentIndex(list.grid->model()->index(0, 1));
    menuItem(list.menu, "打印付款单 &P")->trigger();
    EXPECT_EQ(printer.jobs.size(), 2);
    f.messages.answers = {true};
    menuItem(list.menu, "删除 &D")->trigger();
    EXPECT_EQ(f.messages.shown.last().text, "确认要删除吗？该删除将不可恢复！");
    EXPECT_EQ(list.rows().size(), 0);
    EXPECT_EQ(f.db().scalar("SELECT theYF FROM SUnits WHERE ID = ?", {supplier}).toLongLong(), 500000);
}

// A receipt typed with keys only: the customer's balance shows beside his name, Enter in the
// amount goes on to 保存 and Enter there saves.
TEST(MoneyEntryWindow, AReceiptIsTypedAndSavedWithKeysOnlyShowingTheBalance)
{
    Fixture f;
    test::PrintRecorder printer;
    f.sell("5", "0"); // owes 25
    MoneyEntryWindow w(f.ctx, DocKind::Receipt);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const auto key = [](int k) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k)); };
    ASSERT_EQ(QApplication::focusWidget(), w.Edit1);
    QTest::keyClicks(QApplication::focusWidget(), "KHJ");
    key(Qt::Key_Return);
    EXPECT_EQ(w.balanceLabel->text(), "当前应收：25");
    ASSERT_EQ(QApplication::focusWidget(), w.Edit2);
    QTest::keyClicks(QApplication::focusWidget(), "10");
    key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w.BitBtn1);
    key(Qt::Key_Return);
    ASSERT_FALSE(w.lastSaved().isEmpty()) << f.messages.last().toStdString();
    EXPECT_EQ(f.receivable(), Money::units(15));
    EXPECT_EQ(w.balanceLabel->text(), "") << "the next receipt has no partner yet";
    // F9 saves too; typing over the name forgets the partner and his balance.
    w.Edit1->setText("KHJ");
    QTest::keyClick(w.Edit1, Qt::Key_Return);
    EXPECT_EQ(w.balanceLabel->text(), "当前应收：15");
    QTest::keyClicks(w.Edit1, "X");
    EXPECT_EQ(w.balanceLabel->text(), "");
    QTest::keyClick(w.Edit2, Qt::Key_F9);
    EXPECT_EQ(f.messages.last(), "客户名称 不能为空！ 请在 客户名称 处 按回车 选择 客户名称！");
}

// The settlement query lists the settlement made from the management list, and the
// statement from the receivables query shows it on the customer's account.
TEST(SettlementQuery, ListsTheSettlementAndTheStatementShowsIt)
{
    Fixture f;
    const QString owed = f.sell("3", "5");
    const int id = f.db().scalar("SELECT ID FROM UXS WHERE theNum = ?", {owed}).toInt();
    DocumentSettlement s{id, QDate::currentDate(), "6", "现金", "掌柜", "尾款"};
    ASSERT_TRUE(settleDocument(f.db(), f.ctx.session, DocKind::Sales, s).ok());

    ListWindow q(f.ctx, settlementQueryDef(DocKind::Sales));
    q.show();
    EXPECT_EQ(q.windowTitle(), "销售出库收款查询");
    q.query();
    ASSERT_EQ(q.rows().size(), 2); // the 5 taken with the sale and the 6
    EXPECT_EQ(q.statusLine->text(), "销售出库收款数量：2    收款金额：11");
    q.filterBox("收  款  人")->setChecked(true);
    q.choiceFilter("theSKR")->setCurrentText("掌柜");
    q.query();
    EXPECT_EQ(q.rows().size(), 2);

    BalanceWindow b(f.ctx, BalanceSide::Receivable);
    b.show();
    b.query();
    b.grid->setCurrentIndex(b.grid->model()->index(0, 1));
    StatementWindow *st = b.showStatement();
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(st->windowTitle(), "客户甲 对账单");
    EXPECT_TRUE(st->statusLine->text().endsWith("期末余额：4")) << st->statusLine->text().toStdString();
    // "打印" hands the statement over as it exports: its title, every row, its totals.
    test::PrintRecorder prints;
    st->printButton->click();
    ASSERT_EQ(prints.lists.size(), 1);
    EXPECT_TRUE(prints.lists[0].title.endsWith("客户甲对账单"));
    EXPECT_EQ(prints.lists[0].rows.size(), st->rows().size());
    EXPECT_FALSE(prints.lists[0].totals.empty());
    // ...with the period it was queried for under the title and the closing balance after it.
    const QDate today = QDate::currentDate();
    EXPECT_EQ(prints.lists[0].subtitle, QStringLiteral("期间：%1 至 %2")
                                            .arg(QDate(today.year(), today.month(), 1).toString("yyyy-MM-dd"),
                                                 today.toString("yyyy-MM-dd")));
    ASSERT_TRUE(prints.lists[0].closing.has_value());
    EXPECT_EQ(prints.lists[0].closing->label, "期末余额");
    EXPECT_EQ(prints.lists[0].closing->amount, Money::units(4));
    st->close();
}

// The menu items open the windows of receipts, payments, their lists, the settlement queries
// and the balance queries.
TEST(SettlementMenu, ItemsOpenTheirWindows)
{
    test::MasterFixture f;
    f.ctx.loggedIn = false;
    TfrmMain main(f.ctx);
    TfrmLogin login(f.ctx, main);
    login.show();
    login.userBox()->setCurrentText("系统管理员");
    QTest::mouseClick(login.loginButton(), Qt::LeftButton);
    ASSERT_TRUE(f.ctx.loggedIn);
    for (const char *item : {"N29", "N18"}) {
        QString window;
        onModal([&](QDialog *d) {
            window = d->objectName();
            d->reject();
        });
        main.menuClick(QString::fromLatin1(item));
        EXPECT_EQ(window, QString::fromLatin1(item) == "N29" ? "TfrmSK_In" : "TfrmFK_In");
    }
    const std::pair<const char *, const char *> lists[] = {
        {"N70", "TfrmSK_M1"}, {"N21", "TfrmFK_M1"},   {"D1", "TfrmXS_SKQ"},    {"D2", "TfrmJH_FKQ"},
        {"N11", "TfrmCG_O_SKQ"}, {"N69", "TfrmXS_O_FKQ"}, {"N22", "TfrmUnits_YS"}, {"N23", "TfrmUnits_YF"}};
    for (const auto &[item, window] : lists) {
        main.menuClick(QString::fromLatin1(item));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<QWidget *> open = main.openChildren();
        ASSERT_EQ(open.size(), 1) << item;
        EXPECT_EQ(open.first()->objectName(), QString::fromLatin1(window));
    }
    EXPECT_TRUE(f.messages.shown.isEmpty());
}

// The four settlement windows: each with its class, caption, labels and proposed amount; saved
// as proposed, the document has nothing left outstanding.
TEST(SettleWindow, TheFourMembersWithTheirWords)
{
    struct Case {
        DocKind kind;
        const char *window, *caption, *person;
    };
    const Case cases[] = {
        {DocKind::Sales, "TfrmXS_SK", " 收款", "收  款  人："},
        {DocKind::Purchase, "TfrmJH_FK", " 付款", "付  款  人："},
        {DocKind::PurchaseReturn, "TfrmCG_O_SK", " 收款", "收  款  人："},
        {DocKind::SalesReturn, "TfrmXS_O_FK", " 付款", "付  款  人："},
    };
    Fixture f;
    for (const Case &c : cases) {
        const DocKindDef &d = docKind(c.kind);
        SCOPED_TRACE(d.title.toStdString());
        const QString number = f.save(c.kind, "2", "3.5");
        const int id = f.db().scalar(QStringLiteral("SELECT ID FROM %1 WHERE theNum = ?").arg(d.header), {number}).toInt();
        SettleWindow w(f.ctx, c.kind, number, "6.5", f.customer, id);
        w.show();
        EXPECT_EQ(w.objectName(), c.window);
        EXPECT_EQ(w.windowTitle(), number + c.caption);
        QStringList labels;
        for (QLabel *l : w.findChildren<QLabel *>())
            labels << l->text();
        EXPECT_TRUE(labels.contains(c.person)) << labels.join(',').toStdString();
        EXPECT_TRUE(labels.contains(d.moneyIn() ? "收款日期：" : "付款日期：")) << labels.join(',').toStdString();
        EXPECT_EQ(w.Edit1->text(), "6.5");
        w.BitBtn1->click();
        EXPECT_EQ(w.result(), QDialog::Accepted);
        EXPECT_EQ(f.db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(d.outstandingColumn, d.header), {id})
                      .toLongLong(),
                  0);
    }
    EXPECT_TRUE(f.messages.shown.isEmpty());
}

// "Excel" of the balance queries and the statement hands their lists to the export with
// their titles; without the right nothing happens.
TEST(BalanceWindow, ExcelHandsTheListsToTheExport)
{
    Fixture f;
    test::ExportRecorder sheets;
    f.sell("3", "5");
    f.ctx.session.options.StoreName = "东街店";
    BalanceWindow w(f.ctx, BalanceSide::Receivable);
    w.show();
    w.query();
    w.excelButton->click();
    w.grid->setCurrentIndex(w.grid->model()->index(0, 1));
    StatementWindow *st = w.showStatement();
    st->excelButton->click();
    ASSERT_EQ(sheets.jobs.size(), 2);
    EXPECT_EQ(sheets.jobs[0].title, "东街店应收表");
    ASSERT_EQ(sheets.jobs[0].totals.size(), 1u);
    EXPECT_EQ(sheets.jobs[0].totals.begin()->second, Money::units(10));
    EXPECT_EQ(sheets.jobs[1].title, "东街店客户甲对账单");
    f.ctx.session.CanExport = "否";
    w.excelButton->click();
    EXPECT_EQ(sheets.jobs.size(), 2);
    st->close();
}
