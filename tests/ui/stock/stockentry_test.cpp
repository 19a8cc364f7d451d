#include "messagerecorder.h"
#include "printrecorder.h"
#include "testdb.h"
#include "trade/entrygrid.h"
#include "trade/entrywindow.h"
#include "maintenance/baseline.h"
#include "widgets/appcontext.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace qv;

namespace {

struct StockFixture {
    test::TestStore store;
    test::MessageRecorder messages;
    test::PrintRecorder printer;
    AppContext ctx;
    int goods = 0;

    StockFixture()
    {
        ctx.db = store.db.get();
        ctx.app = store.app;
        ctx.session = store.session;
        ctx.loggedIn = true;
        ctx.db->exec("INSERT INTO SWare (theName, theState) VALUES ('二号库', '启用')");
        ctx.db->exec("INSERT INTO SShop (theNum, theName, thePY, theStand, theUnit, theXS, theJH, theCB, theZK, "
                     "theState, theDel, theType) VALUES ('B001', '香蕉', 'XJ', '', '个', 40000, 25000, 25000, 100, "
                     "'启用', '否', '水果')");
        goods = ctx.db->scalar("SELECT max(ID) FROM SShop").toInt();
    }
    // Stock as a purchase would have left it, recorded as the opening.
    void stock(const char *warehouse, int count)
    {
        ctx.db->exec("INSERT INTO UKC (WName, SID, theCount, theCB) VALUES (?, ?, ?, 25000)",
                     {QString::fromUtf8(warehouse), goods, qlonglong(count) * Money::Scale});
        recordStockBaseline(*ctx.db, QString::fromUtf8(warehouse), goods);
    }
    Money stockOf(const char *warehouse)
    {
        return Money::fromDb(ctx.db->scalar("SELECT theCount FROM UKC WHERE WName = ? AND SID = ?",
                                            {QString::fromUtf8(warehouse), goods}));
    }
    std::unique_ptr<EntryWindow> window(DocKind kind)
    {
        auto w = std::make_unique<EntryWindow>(ctx, docKind(kind));
        w->show();
        QApplication::setActiveWindow(w.get());
        return w;
    }
    int count(const char *table) { return ctx.db->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
};

// Searches a goods by its code and types its quantity, as at the keyboard.
void enterLine(EntryGrid *g, int line, const char *code, const char *quantity)
{
    const LineColumns &c = g->columns();
    g->setFocus();
    g->setCurrent(line, c.code);
    QTest::keyClicks(g, code);
    QTest::keyClick(g, Qt::Key_Return);
    g->setCurrent(line, c.quantity);
    QTest::keyClicks(g, quantity);
}

} // namespace

// A transfer typed in: the goods found in the grid, the target picked with the keys; the first
// "保存" with the same warehouse on both sides is refused, the second posts and prints.
TEST(StockEntry, TransferByKeyboard)
{
    StockFixture f;
    f.stock("商品仓库", 5);
    auto w = f.window(DocKind::Transfer);
    EXPECT_EQ(w->windowTitle(), "商品调拨单");
    enterLine(w->StringGrid1, 1, "xj", "3");
    const LineColumns &c = w->StringGrid1->columns();
    EXPECT_EQ(w->StringGrid1->cell(1, c.price), "2.5"); // the purchase price
    EXPECT_EQ(w->StringGrid1->cell(1, c.amount), "7.5");
    EXPECT_EQ(w->Edit6->text(), "3");
    EXPECT_EQ(w->Edit2->text(), "7.5");
    // Both pickers start on the user's warehouse.
    EXPECT_EQ(w->DBLookupComboBox5->currentText(), "商品仓库");
    EXPECT_EQ(w->DBLookupComboBox2->currentText(), "商品仓库");

    w->BitBtn1->click();
    EXPECT_EQ(f.messages.last(), "不能在同一仓库里进行商品调拨！");
    EXPECT_EQ(QApplication::focusWidget(), w->DBLookupComboBox2);
    EXPECT_EQ(f.count("UDB"), 0);

    w->DBLookupComboBox2->setFocus();
    const int target = w->DBLookupComboBox2->findText("二号库");
    while (w->DBLookupComboBox2->currentIndex() != target)
        QTest::keyClick(w->DBLookupComboBox2, w->DBLookupComboBox2->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    w->BitBtn1->click();
    ASSERT_FALSE(w->lastSaved().isEmpty()) << f.messages.last().toStdString();
    EXPECT_TRUE(w->lastSaved().startsWith("DB"));
    EXPECT_EQ(f.stockOf("商品仓库"), Money::units(2));
    EXPECT_EQ(f.stockOf("二号库"), Money::units(3));
    EXPECT_EQ(f.printer.jobs, QList<PrintJob>({{PrintRoutine::PrintDB, w->lastSaved()}}));
    // Continuous entry: a fresh document.
    EXPECT_FALSE(w->StringGrid1->hasGoods(1));
    EXPECT_EQ(w->DBLookupComboBox2->currentText(), "商品仓库");
}

// With negative stock forbidden, a loss of more than is there is refused with the line's goods
// named, the grid focused and nothing written; a surplus of the same saves.
TEST(StockEntry, LossRefusedForLackOfStock)
{
    StockFixture f;
    f.stock("商品仓库", 1);
    f.ctx.session.options.AllowNegative = false;
    auto w = f.window(DocKind::Loss);
    enterLine(w->StringGrid1, 1, "B001", "2");
    w->BitBtn1->click();
    EXPECT_EQ(f.messages.last(), "商品 B001 香蕉 库存不足，不能出库！\n商品仓库 现有 1");
    EXPECT_TRUE(w->lastSaved().isEmpty());
    EXPECT_EQ(f.count("UBS"), 0);
    EXPECT_EQ(f.count("SList"), 0);
    EXPECT_TRUE(f.printer.jobs.isEmpty());

    auto surplus = f.window(DocKind::Surplus);
    surplus->CheckBox1->setChecked(false);
    enterLine(surplus->StringGrid1, 1, "B001", "2");
    surplus->BitBtn1->click();
    ASSERT_TRUE(surplus->lastSaved().startsWith("BY")) << f.messages.last().toStdString();
    EXPECT_EQ(f.stockOf("商品仓库"), Money::units(3));
    EXPECT_EQ(f.printer.jobs, QList<PrintJob>({{PrintRoutine::PrintBY, surplus->lastSaved()}}));
    // Without continuous entry the window keeps showing what was saved.
    EXPECT_TRUE(surplus->StringGrid1->hasGoods(1));
}

// An assembly takes its goods out from the upper grid and its goods in from the lower one; the
// lower grid's searches ask as "czrk"; nothing is printed.
TEST(StockEntry, AssemblyUsesBothGrids)
{
    StockFixture f;
    f.stock("商品仓库", 4);
    auto w = f.window(DocKind::Assembly);
    EXPECT_EQ(w->windowTitle(), "拆装单");
    ASSERT_EQ(w->grids().size(), 2u);
    EXPECT_FALSE(w->Edit2->isVisible()); // no totals
    QStringList labels;
    for (QLabel *l : w->findChildren<QLabel *>())
        labels << l->text();
    EXPECT_TRUE(labels.contains("出库仓库：") && labels.contains("入库仓库：")) << labels.join(' ').toStdString();
    enterLine(w->grids()[0], 1, "B001", "2");
    w->BitBtn1->click();
    EXPECT_EQ(f.messages.last(), "入库商品信息 不能为空！ 请重新选择！");
    EXPECT_EQ(QApplication::focusWidget(), w->grids()[1]);
    enterLine(w->grids()[1], 1, "B001", "1");
    EXPECT_EQ(w->callerCode(), "czrk");
    w->BitBtn1->click();
    ASSERT_TRUE(w->lastSaved().startsWith("CZ")) << f.messages.last().toStdString();
    EXPECT_EQ(f.stockOf("商品仓库"), Money::units(3));
    EXPECT_TRUE(f.printer.jobs.isEmpty());
}
