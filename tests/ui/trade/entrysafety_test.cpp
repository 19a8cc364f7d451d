#include "entryfixture.h"
#include "printrecorder.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace qv;
using namespace qv::test;

namespace {

// The amount received, typed by hand.
void typeReceived(EntryWindow &w, const QString &text)
{
    w.Edit3->setFocus();
    w.Edit3->selectAll();
    QTest::keyClicks(w.Edit3, text);
}

QString receivedStored(Fixture &f, const QString &number)
{
    return Money::fromDb(f.ctx.db->scalar("SELECT theSJ FROM UXS WHERE theNum = ?", {number})).toString();
}

} // namespace

// A recalculation of the lines puts the amount received back to the total; over a typed
// amount it must say so, and a save that has not looked at it asks once.
TEST(ReplacedAmount, IsShownUntilTouchedAndASaveAsksOnce)
{
    Fixture f;
    PrintRecorder printer;
    auto w = f.window(TfrmXS_In());
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    EntryGrid *g = w->StringGrid1;
    w->Edit1->setText("KHJ");
    QTest::keyClick(w->Edit1, Qt::Key_Return);
    typeCode(g, 1, "b001");
    typeCode(g, 2, "a002");
    ASSERT_EQ(w->Edit2->text(), "12");
    typeReceived(*w, "0");
    EXPECT_EQ(w->statusLine->text(), "");

    // A line removed: the amount goes back to the total, plainly.
    g->setCurrent(2, g->columns().code);
    w->D1Click();
    EXPECT_EQ(w->Edit3->text(), "4");
    EXPECT_EQ(w->statusLine->text(), "收款金额 已按合计由 0 改为 4");
    EXPECT_FALSE(w->Edit3->styleSheet().isEmpty());

    // Saving without looking asks; No keeps the window and goes to the amount.
    f.messages.answers = {false};
    w->BitBtn1Click();
    EXPECT_EQ(f.messages.last(), "收款金额 已按合计改为 4，确定保存吗？");
    EXPECT_TRUE(w->lastSaved().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), w->Edit3);

    // Looked at: no more question, and what is saved is what is shown.
    EXPECT_EQ(w->statusLine->text(), "");
    EXPECT_TRUE(w->Edit3->styleSheet().isEmpty());
    const int asked = int(f.messages.shown.size());
    w->BitBtn1Click();
    ASSERT_FALSE(w->lastSaved().isEmpty());
    EXPECT_EQ(int(f.messages.shown.size()), asked);
    EXPECT_EQ(receivedStored(f, w->lastSaved()), "4");
}

TEST(ReplacedAmount, YesSavesTheTotalAndAnUntypedAmountFollowsSilently)
{
    Fixture f;
    PrintRecorder printer;
    auto w = f.window(TfrmXS_In());
    EntryGrid *g = w->StringGrid1;
    w->Edit1->setText("KHJ");
    QTest::keyClick(w->Edit1, Qt::Key_Return);
    typeCode(g, 1, "b001");
    typeCode(g, 2, "a002"); // nothing typed: the amount just follows
    EXPECT_EQ(w->statusLine->text(), "");
    typeReceived(*w, "5");
    typeCode(g, 3, "b001"); // counts line 1 up
    EXPECT_EQ(w->statusLine->text(), "收款金额 已按合计由 5 改为 16");
    f.messages.answers = {true};
    w->BitBtn1Click();
    ASSERT_FALSE(w->lastSaved().isEmpty());
    EXPECT_EQ(f.messages.texts().filter("确定保存吗").size(), 1);
    EXPECT_EQ(receivedStored(f, w->lastSaved()), "16");
}

TEST(UnsavedLines, ExitAsksOnlyWhenTypedLinesWouldBeLost)
{
    Fixture f;
    PrintRecorder printer;
    {
        auto w = f.window(TfrmXS_In());
        w->BitBtn2->click(); // nothing typed: closes without a word
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(f.messages.shown.isEmpty());
    }
    auto w = f.window(docKind(DocKind::Loss));
    typeCode(w->StringGrid1, 1, "b001");
    f.messages.answers = {false};
    w->BitBtn2->click();
    EXPECT_EQ(f.messages.last(), "单据尚未保存，确定退出吗？");
    EXPECT_EQ(f.messages.askedDefaultNo.last(), true);
    EXPECT_TRUE(w->isVisible()) << "No keeps the lines";
    EXPECT_TRUE(w->StringGrid1->hasGoods(1));

    // Saved and shown (a loss stays open without continuous entry): nothing to lose.
    w->CheckBox1->setChecked(false);
    w->BitBtn1Click();
    ASSERT_FALSE(w->lastSaved().isEmpty());
    const int shown = int(f.messages.shown.size());
    w->BitBtn2->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(int(f.messages.shown.size()), shown);
}

TEST(UnsavedLines, YesClosesTheWindowWithItsLines)
{
    Fixture f;
    auto w = f.window(TfrmXS_In());
    typeCode(w->StringGrid1, 1, "b001");
    f.messages.answers = {true};
    w->close(); // the title bar's close asks the same
    EXPECT_EQ(f.messages.last(), "单据尚未保存，确定退出吗？");
    EXPECT_FALSE(w->isVisible());
}

// A quantity that is no number has no amount on its line, and the totals count none for it:
// what the line shows and what the totals show agree.
TEST(BadQuantity, LineAndTotalsAgree)
{
    Fixture f;
    auto w = f.window(TfrmXS_In());
    EntryGrid *g = w->StringGrid1;
    const LineColumns &c = g->columns();
    typeCode(g, 1, "b001");
    typeCode(g, 2, "a002");
    g->setCurrent(1, c.quantity);
    QTest::keyClicks(g, "1.2.3");
    EXPECT_EQ(g->cell(1, c.quantity), "1.2.3");
    EXPECT_EQ(g->cell(1, c.amount), "");
    EXPECT_EQ(w->Edit2->text(), "8");
    EXPECT_EQ(w->Edit6->text(), "1");
    // Mended, the line counts again.
    QTest::keyClick(g, Qt::Key_Delete);
    QTest::keyClicks(g, "2");
    EXPECT_EQ(g->cell(1, c.amount), "8");
    EXPECT_EQ(w->Edit2->text(), "16");
}

// Large numbers and long names widen their columns rather than being shown cut short.
TEST(EntryGridWidths, NumbersAndNamesAreNeverCutShort)
{
    Fixture f;
    f.addGoods("C001", "红富士苹果（山东烟台栖霞一级果）", "HFS", "1234.5", "1000", 100, "");
    auto w = f.window(TfrmXS_In());
    EntryGrid *g = w->StringGrid1;
    const LineColumns &c = g->columns();
    typeCode(g, 1, "C001");
    QTest::keyClicks(g, "12345.678");
    const QString amount = g->cell(1, c.amount);
    ASSERT_EQ(amount, "15240739.491");
    for (int col : {c.price, c.quantity, c.amount, c.name})
        EXPECT_GT(g->columnWidth(col), g->fontMetrics().horizontalAdvance(g->cell(1, col))) << col;
    EXPECT_EQ(g->columnWidth(c.remark), 90) << "the rest stays as laid out";
}
