#include "entryfixture.h"
#include "widgets/appcontext.h"
#include "messagerecorder.h"
#include "printrecorder.h"
#include "testdb.h"
#include "trade/entrygrid.h"
#include "trade/entrywindow.h"
#include "widgets/pickerdialog.h"
#include "widgets/rowsetview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace qv;

using namespace qv::test;


TEST(EntryWindow, OneMatchFillsTheLineAndTheSameCodeAgainCountsItUp)
{
    Fixture f;
    auto w = f.window(TfrmXS_In());
    EntryGrid *g = w->StringGrid1;
    const LineColumns &c = g->columns();
    typeCode(g, 1, "b001");
    EXPECT_EQ(g->cell(1, c.name), "香蕉");
    EXPECT_EQ(g->cell(1, c.price), "4");
    EXPECT_EQ(g->cell(1, c.discount), "100");
    EXPECT_EQ(g->cell(1, c.quantity), "1");
    EXPECT_EQ(g->cell(1, c.amount), "4");
    EXPECT_EQ(g->cell(1, c.cost), "2.5");
    EXPECT_EQ(g->currentLine(), 1);
    EXPECT_EQ(g->currentColumn(), c.quantity) << "the quantity is typed next";
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(g->currentLine(), 2);
    EXPECT_EQ(g->currentColumn(), c.code);

    QTest::keyClicks(g, "B001");
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(g->cell(1, c.quantity), "2");
    EXPECT_EQ(g->cell(1, c.amount), "8");
    EXPECT_EQ(g->cell(2, c.code), "");
    EXPECT_FALSE(g->hasGoods(2));
    EXPECT_EQ(w->Edit6->text(), "2");
    EXPECT_EQ(w->Edit2->text(), "8");
    EXPECT_EQ(w->Edit3->text(), "8");
    EXPECT_EQ(w->Edit4->text(), "0");
}

TEST(EntryWindow, SeveralMatchesOpenThePickerWithOnlyGoodsNotYetOnTheDocument)
{
    Fixture f;
    auto w = f.window(TfrmXS_In());
    EntryGrid *g = w->StringGrid1;
    const LineColumns &c = g->columns();
    int listed = 0;
    onPicker([&](PickerDialog *p) {
        listed = p->rows().size();
        EXPECT_EQ(p->windowTitle(), "商品查找 上下键选择 回车键确认");
        EXPECT_EQ(p->callerCode(), "xs");
        QTest::keyClick(p->grid(), Qt::Key_Return); // the first: 苹果
    });
    typeCode(g, 1, "PG");
    EXPECT_EQ(listed, 2);
    EXPECT_EQ(g->cell(1, c.name), "苹果");
    EXPECT_EQ(g->cell(1, c.discount), "90");
    EXPECT_EQ(g->cell(1, c.amount), "4.5");
    EXPECT_EQ(g->cell(1, c.remark), "红富士");
    EXPECT_EQ(g->currentLine(), 1);
    EXPECT_EQ(g->currentColumn(), c.quantity) << "a pick lands where a typed code lands";
    // The quantity typed next replaces the 1, and the price stays.
    QTest::keyClicks(g, "7");
    EXPECT_EQ(g->cell(1, c.quantity), "7");
    EXPECT_EQ(g->cell(1, c.price), "5");
    EXPECT_EQ(g->cell(1, c.amount), "31.5");

    // Only 苹果汁 is left to match: it fills line 2 straight away.
    typeCode(g, 2, "PG");
    EXPECT_EQ(g->cell(2, c.name), "苹果汁");
    // Now both matches stand on lines: two of them, so the quick goods entry opens.
    typeCode(g, 3, "PG");
    EXPECT_EQ(f.quickGoods, QStringList({"PG"}));
    EXPECT_FALSE(g->hasGoods(3));
}

TEST(EntryWindow, LineKeysRemoveLinesZeroDiscountsAndKeepTheReceivable)
{
    Fixture f;
    auto w = f.window(TfrmXS_In());
    EntryGrid *g = w->StringGrid1;
    const LineColumns &c = g->columns();
    typeCode(g, 1, "B001");
    typeCode(g, 2, "A002");
    EXPECT_EQ(w->Edit2->text(), "12");

    // Letters never get into a price; the first digit replaces the proposal.
    g->setCurrent(2, c.price);
    QTest::keyClicks(g, "x7.5");
    EXPECT_EQ(g->cell(2, c.price), "7.5");
    EXPECT_EQ(g->cell(2, c.amount), "7.5");
    EXPECT_EQ(w->Edit2->text(), "11.5");

    // An emptied discount reads as 0 and the line is worth nothing.
    g->setCurrent(2, c.discount);
    QTest::keyClick(g, Qt::Key_Backspace);
    QTest::keyClick(g, Qt::Key_Backspace);
    QTest::keyClick(g, Qt::Key_Backspace);
    EXPECT_EQ(g->cell(2, c.discount), "0");
    EXPECT_EQ(g->cell(2, c.amount), "0");
    EXPECT_EQ(w->Edit2->text(), "4");

    // Part of a code going keeps the line; all of it removes it.
    g->setCurrent(1, c.code);
    QTest::keyClick(g, Qt::Key_Backspace);
    EXPECT_TRUE(g->hasGoods(1));
    EXPECT_EQ(g->cell(1, c.code), "B00");
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(g, Qt::Key_Backspace);
    EXPECT_FALSE(g->hasGoods(1));
    EXPECT_EQ(g->cell(1, c.name), "");
    EXPECT_EQ(w->Edit2->text(), "0");

    // Lowering the amount received leaves the rest receivable.
    typeCode(g, 3, "B001");
    w->Edit3->setText("1.5");
    EXPECT_EQ(w->Edit4->text(), "2.5");
    // Any recalculation puts the full total back as received.
    g->setCurrent(3, c.quantity);
    QTest::keyClicks(g, "2");
    EXPECT_EQ(w->Edit3->text(), "8");
    EXPECT_EQ(w->Edit4->text(), "0");
}

TEST(EntryWindow, TakeAllFillsTheCurrentLineAndTheLinesBelow)
{
    Fixture f;
    auto w = f.window(TfrmJH_In());
    EntryGrid *g = w->StringGrid1;
    const LineColumns &c = g->columns();
    onPicker([](PickerDialog *p) { p->takeAll(); });
    typeCode(g, 4, "");
    for (int line = 4; line <= 6; ++line)
        EXPECT_TRUE(g->hasGoods(line)) << line;
    EXPECT_FALSE(g->hasGoods(7));
    EXPECT_EQ(g->cell(4, c.price), "3") << "purchase price of 苹果";
    EXPECT_EQ(w->Edit6->text(), "3");
    EXPECT_EQ(w->Edit2->text(), "11.5");
}

TEST(EntryWindow, PartnerSearchFillsTheHeaderOrOpensQuickEntry)
{
    Fixture f;
    auto w = f.window(TfrmXS_In());
    QTest::keyClicks(w->Edit1, "khj");
    QTest::keyClick(w->Edit1, Qt::Key_Return);
    EXPECT_EQ(w->Edit1->text(), "客户甲");
    EXPECT_EQ(w->partnerId(), f.customer);
    EXPECT_EQ(w->Edit7->text(), "张三");
    EXPECT_EQ(w->Edit9->text(), "东街");
    // Typing over the name drops the chosen partner until it is searched again.
    QTest::keyClicks(w->Edit1, "x");
    EXPECT_EQ(w->Lab_Units->text(), "");
    w->Edit1->clear();
    EXPECT_EQ(w->Edit7->text(), "");
    // A supplier is never offered on a sale: nothing found opens the quick partner entry.
    f.ctx.db->exec("UPDATE SUnits SET theType='供应商'");
    w->Edit1->setText("客户甲");
    QTest::keyClick(w->Edit1, Qt::Key_Return);
    EXPECT_EQ(f.quickPartners, QStringList({"客户甲"}));
}

TEST(EntryWindow, SaveRefusesWithoutAPartnerThenPreSavesAndReopensForEditing)
{
    Fixture f;
    auto w = f.window(TfrmXS_In());
    EntryGrid *g = w->StringGrid1;
    const LineColumns &c = g->columns();
    typeCode(g, 1, "B001");
    typeCode(g, 2, "A002");
    w->BitBtn1->click();
    EXPECT_EQ(f.messages.last(), "客户名称不能为空！ 请在单位名称处 按回车 选择 单位名称！");
    EXPECT_EQ(f.ctx.db->scalar("SELECT count(*) FROM UXS").toInt(), 0);

    w->takePartner({f.customer, "客户甲", "", "", ""});
    w->CheckBox2->setChecked(true);
    QStringList announced;
    QObject::connect(w.get(), &EntryWindow::documentSaved, [&](const QString &n, bool edited) {
        announced << n + (edited ? " edited" : " new");
    });
    w->BitBtn1->click();
    const QString number = w->lastSaved();
    EXPECT_EQ(announced, QStringList({"XS240315-0001 new"})) << "the lists of the kind refresh on it";
    EXPECT_EQ(number, "XS240315-0001");
    EXPECT_FALSE(g->hasGoods(1)) << "continuous entry starts a new document";
    EXPECT_FALSE(w->CheckBox2->isChecked());

    EntryWindow edit(f.ctx, TfrmXS_In());
    edit.setMyNum(number);
    EXPECT_EQ(edit.StringGrid1->cell(1, c.name), "香蕉");
    EXPECT_EQ(edit.StringGrid1->cell(2, c.name), "苹果汁");
    EXPECT_EQ(edit.Edit1->text(), "客户甲");
    EXPECT_EQ(edit.Edit3->text(), "12");
    EXPECT_FALSE(edit.CheckBox2->isChecked());
    EXPECT_FALSE(edit.CheckBox1->isChecked());
    // Saved again unticked: posted under the same number, and the window closes.
    edit.show();
    QObject::connect(&edit, &EntryWindow::documentSaved, [&](const QString &n, bool edited) {
        announced << n + (edited ? " edited" : " new");
    });
    edit.BitBtn1->click();
    EXPECT_EQ(announced.last(), "XS240315-0001 edited");
    EXPECT_EQ(edit.result(), QDialog::Accepted);
    EXPECT_EQ(f.ctx.db->scalar("SELECT theYC || theNum FROM UXS").toString(), "否XS240315-0001");
    EXPECT_EQ(f.ctx.db->scalar("SELECT count(*) FROM SList").toInt(), 2);
}

// A posted document prints once its save has committed: the till receipt when it is ticked,
// the form otherwise; a pre-saved one prints nothing.
TEST(EntryWindow, APostedDocumentPrintsAfterItsSave)
{
    Fixture f;
    test::PrintRecorder printer;
    struct Case {
        const DocKindDef &(*window)();
        bool preSave, till;
        std::optional<PrintRoutine> routine;
    };
    const Case cases[] = {
        {&TfrmXS_In, false, false, PrintRoutine::PrintOut_XS},
        {&TfrmXS_In, false, true, PrintRoutine::myPos_XS},
        {&TfrmXS_In, true, false, std::nullopt},
        {&TfrmJH_In, false, false, PrintRoutine::PrintIn_CG},
        {&TfrmCG_O_In, false, false, PrintRoutine::PrintIn_CT},
        {&TfrmXS_O_In, false, false, PrintRoutine::PrintOut_XT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window().entry.caption.toStdString());
        printer.jobs.clear();
        auto w = f.window(c.window());
        typeCode(w->StringGrid1, 1, "B001");
        w->takePartner({f.customer, "客户甲", "", "", ""});
        if (c.preSave)
            w->CheckBox2->setChecked(true);
        w->CheckBox3->setChecked(c.till);
        w->BitBtn1->click();
        ASSERT_FALSE(w->lastSaved().isEmpty()) << f.messages.last().toStdString();
        if (c.routine)
            EXPECT_EQ(printer.jobs, QList<PrintJob>({{*c.routine, w->lastSaved()}}));
        else
            EXPECT_TRUE(printer.jobs.isEmpty());
    }
}

// A goods parameter labelled like another column ("单位", "备注", "ID") used to stand in for
// that column: the picker and the one-match search took the parameter's value as the unit,
// the remark or the goods identity.
TEST(EntryWindow, ParameterLabelledLikeAColumnLeavesThatColumnAlone)
{
    for (const char *label : {"单位", "备注", "ID"}) {
        SCOPED_TRACE(label);
        Fixture f;
        f.ctx.session.options.ParamLabel1 = QString::fromUtf8(label);
        f.ctx.db->exec("UPDATE SShop SET theCS1 = '77'");
        const int apple = f.ctx.db->scalar("SELECT ID FROM SShop WHERE theNum = 'A001'").toInt();
        const int banana = f.ctx.db->scalar("SELECT ID FROM SShop WHERE theNum = 'B001'").toInt();
        auto w = f.window(TfrmXS_In());
        EntryGrid *g = w->StringGrid1;
        const LineColumns &c = g->columns();

        typeCode(g, 1, "B001");
        EXPECT_EQ(g->cell(1, c.unit), "个");
        EXPECT_EQ(g->cell(1, c.remark), "");
        EXPECT_EQ(g->cell(1, c.id), QString::number(banana));

        onPicker([&](PickerDialog *p) {
            RowSetView *grid = p->grid();
            const QStringList titles = [grid] {
                QStringList t;
                for (int col = 0; col < grid->model()->columnCount(); ++col)
                    t << grid->model()->headerData(col, Qt::Horizontal).toString();
                return t;
            }();
            EXPECT_EQ(titles.indexOf(QString::fromUtf8(label)), 4) << "the parameter keeps its label as title";
            EXPECT_FALSE(grid->isColumnHidden(4)) << "the parameter is shown";
            EXPECT_EQ(grid->columnWidth(4), 80);
            EXPECT_TRUE(grid->isColumnHidden(titles.lastIndexOf("ID"))) << "the identity is hidden";
            EXPECT_EQ(grid->columnWidth(7), 60) << "单位";
            EXPECT_EQ(grid->columnWidth(9), 100) << "备注";
            QTest::keyClick(grid, Qt::Key_Return); // the first: 苹果
        });
        typeCode(g, 2, "PG");
        EXPECT_EQ(g->cell(2, c.name), "苹果");
        EXPECT_EQ(g->cell(2, c.unit), "个");
        EXPECT_EQ(g->cell(2, c.remark), "红富士");
        EXPECT_EQ(g->cell(2, c.id), QString::number(apple));
    }
}

namespace {

// What an input method does when a word is chosen: the composition first, then the commit.
void commitText(QWidget *w, const QString &text)
{
    QInputMethodEvent composing(text, {});
    QApplication::sendEvent(w, &composing);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(w, &commit);
}

} // namespace

// Text an input method commits (how Chinese is typed) never reached the grid's cells.
TEST(EntryWindow, InputMethodTextReachesTheCodeAndRemarkCells)
{
    Fixture f;
    f.addGoods("C001", "可乐", "KL", "3", "2", 100, "");
    auto w = f.window(TfrmXS_In());
    EntryGrid *g = w->StringGrid1;
    const LineColumns &c = g->columns();
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(g, &query);
    EXPECT_TRUE(query.value(Qt::ImEnabled).toBool()) << "the grid takes input-method text";

    g->setCurrent(1, c.code);
    commitText(g, "可乐");
    ASSERT_EQ(g->cell(1, c.code), "可乐"); // else Enter would list every goods
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(g->cell(1, c.name), "可乐");
    EXPECT_EQ(g->cell(1, c.code), "C001");

    g->setCurrent(1, c.remark);
    commitText(g, "冰镇");
    commitText(g, "的");
    EXPECT_EQ(g->cell(1, c.remark), "冰镇的");

    // Number cells keep their filter, and the line and totals follow what was committed.
    g->setCurrent(1, c.quantity);
    commitText(g, "斤");
    EXPECT_EQ(g->cell(1, c.quantity), "1");
    commitText(g, "4");
    EXPECT_EQ(g->cell(1, c.quantity), "4");
    EXPECT_EQ(g->cell(1, c.amount), "12");
    EXPECT_EQ(w->Edit2->text(), "12");

    // A filled code cell takes no more text.
    g->setCurrent(1, c.code);
    commitText(g, "雪碧");
    EXPECT_EQ(g->cell(1, c.code), "C001");
}

// Delete in a filled code cell emptied the code, and so removed the line.
TEST(EntryWindow, DeleteInAFilledCodeCellKeepsTheLine)
{
    Fixture f;
    auto w = f.window(TfrmJH_In());
    EntryGrid *g = w->StringGrid1;
    const LineColumns &c = g->columns();
    typeCode(g, 1, "B001");
    ASSERT_TRUE(g->hasGoods(1));
    g->setCurrent(1, c.code);
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_TRUE(g->hasGoods(1));
    EXPECT_EQ(g->cell(1, c.code), "B001");
    EXPECT_EQ(w->Edit2->text(), "2.5");

    // Search text on a line without goods can still be deleted.
    g->setCurrent(2, c.code);
    QTest::keyClicks(g, "xy");
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_EQ(g->cell(2, c.code), "");
}

// A price and a quantity of ten digits each make an amount no money column holds. The grid
// used to compute it in its key handler; now the line and the totals show nothing, the save
// names the amount, and nothing is written.
TEST(EntryWindow, AnAmountPastTheRangeShowsNothingAndIsRefusedOnSaving)
{
    Fixture f;
    auto w = f.window(TfrmXS_In());
    EntryGrid *g = w->StringGrid1;
    const LineColumns &c = g->columns();
    typeCode(g, 1, "B001");
    typeCode(g, 2, "A002");
    w->takePartner({f.customer, "客户甲", "", "", ""});
    g->setCurrent(1, c.price);
    QTest::keyClicks(g, "9999999999");
    g->setCurrent(1, c.quantity);
    QTest::keyClicks(g, "9999999999");
    EXPECT_EQ(g->cell(1, c.amount), "");
    EXPECT_EQ(w->Edit2->text(), "8");
    w->BitBtn1->click();
    EXPECT_EQ(f.messages.last(), "第 1 行 金额 超出范围，请重新录入！");
    EXPECT_EQ(f.ctx.db->scalar("SELECT count(*) FROM UXS").toInt(), 0);
}

// Every kind's window is built from the blocks its row chooses: the trade documents have a
// partner header and money; a transfer two warehouses and no partner or money; a loss one
// warehouse; an assembly two grids.
TEST(EntryWindow, EachKindIsBuiltFromItsBlocks)
{
    Fixture f;
    struct Case {
        DocKind kind;
        bool partnerAndMoney, source;
        size_t grids;
    };
    const Case cases[] = {
        {DocKind::Sales, true, false, 1},     {DocKind::Purchase, true, false, 1},
        {DocKind::PurchaseReturn, true, false, 1}, {DocKind::SalesReturn, true, false, 1},
        {DocKind::Transfer, false, true, 1},  {DocKind::Loss, false, false, 1},
        {DocKind::Surplus, false, false, 1},  {DocKind::Assembly, false, true, 2},
    };
    for (const Case &c : cases) {
        const DocKindDef &kind = docKind(c.kind);
        SCOPED_TRACE(kind.title.toStdString());
        auto w = f.window(kind);
        EXPECT_EQ(w->objectName(), kind.entry.className);
        EXPECT_EQ(w->windowTitle(), kind.entry.caption);
        EXPECT_EQ(w->Edit1 != nullptr, c.partnerAndMoney);
        EXPECT_EQ(w->Edit3 != nullptr, c.partnerAndMoney);
        EXPECT_EQ(w->DBLookupComboBox1 != nullptr, c.partnerAndMoney);
        EXPECT_EQ(w->DBLookupComboBox5 != nullptr, c.source);
        EXPECT_EQ(w->grids().size(), c.grids);
        // Goods go onto the grid of every kind, and the totals follow.
        typeCode(w->StringGrid1, 1, "B001");
        EXPECT_TRUE(w->StringGrid1->hasGoods(1));
        EXPECT_FALSE(w->Edit2->text().isEmpty());
        EXPECT_EQ(w->DBLookupComboBox2->currentText(), "商品仓库");
    }
}
