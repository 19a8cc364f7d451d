#include "entryfixture.h"
#include "printrecorder.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace qv;
using namespace qv::test;

namespace {

// A keyboard and nothing else: every key goes where the focus is, as on a real keyboard.
void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "nothing has the focus";
    QTest::keyClick(focus, Qt::Key(k), mods);
}

void type(const QString &text)
{
    for (const QChar c : text) {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClicks(focus, QString(c));
    }
}

std::unique_ptr<EntryWindow> activeWindow(Fixture &f, const DocKindDef &kind)
{
    auto w = f.window(kind);
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    return w;
}

} // namespace

TEST(KeyboardPath, ASaleIsTypedAndSavedWithKeysOnly)
{
    Fixture f;
    PrintRecorder printer;
    auto w = activeWindow(f, TfrmXS_In());
    EntryGrid *g = w->StringGrid1;
    const LineColumns &c = g->columns();

    ASSERT_EQ(QApplication::focusWidget(), w->Edit1) << "a new sale starts at the customer";
    type("KHJ");
    key(Qt::Key_Return); // one customer: taken, on to the lines
    EXPECT_EQ(w->Edit1->text(), "客户甲");
    ASSERT_EQ(QApplication::focusWidget(), g);

    type("b001");
    key(Qt::Key_Return); // one goods: the line is filled, the cursor waits on its quantity
    type("3");
    key(Qt::Key_Return); // on to the next goods
    type("a002");
    key(Qt::Key_Return);
    key(Qt::Key_Return); // quantity 1 as proposed
    EXPECT_EQ(g->cell(1, c.amount), "12");
    EXPECT_EQ(g->cell(2, c.name), "苹果汁");
    EXPECT_EQ(g->currentLine(), 3);
    EXPECT_EQ(w->Edit2->text(), "20");

    key(Qt::Key_Tab, Qt::ControlModifier); // out of the grid, to the amount received
    ASSERT_EQ(QApplication::focusWidget(), w->Edit3);
    EXPECT_EQ(w->Edit3->selectedText(), "20");
    type("15"); // replaces the proposed 20
    EXPECT_EQ(w->Edit3->text(), "15");
    key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w->BitBtn1);
    key(Qt::Key_Return);

    ASSERT_FALSE(w->lastSaved().isEmpty()) << f.messages.texts().join(" | ").toStdString();
    Database &db = *f.ctx.db;
    EXPECT_EQ(Money::fromDb(db.scalar("SELECT theHJ FROM UXS WHERE theNum = ?", {w->lastSaved()})).toString(), "20");
    EXPECT_EQ(Money::fromDb(db.scalar("SELECT theSJ FROM UXS WHERE theNum = ?", {w->lastSaved()})).toString(), "15");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM UXS_List WHERE theNum = ?", {w->lastSaved()}).toInt(), 2);
    EXPECT_EQ(printer.jobs.size(), 1);
    // Continuous entry: the next sale starts at the customer again.
    EXPECT_FALSE(g->hasGoods(1));
    EXPECT_EQ(QApplication::focusWidget(), w->Edit1);
}

TEST(KeyboardPath, CtrlTabComesBackAndTheSaveKeysSaveFromAnywhere)
{
    Fixture f;
    PrintRecorder printer;
    auto w = activeWindow(f, TfrmXS_In());
    EntryGrid *g = w->StringGrid1;
    EXPECT_TRUE(w->BitBtn1->toolTip().contains("F9"));
    EXPECT_EQ(w->BitBtn1->text(), "保存");
    type("KHJ");
    key(Qt::Key_Return);
    type("b001");
    key(Qt::Key_Return);
    key(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), w->Edit3);
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), g) << "Ctrl+Tab again goes back to the grid";

    // Tab below the grid reads the fields as the eye does, skipping the totals.
    key(Qt::Key_Tab, Qt::ControlModifier);
    QList<QWidget *> order{QApplication::focusWidget()};
    for (int i = 0; i < 3; ++i) {
        key(Qt::Key_Tab);
        order << QApplication::focusWidget();
    }
    QList<QWidget *> expected;
    expected << w->Edit3 << w->DBLookupComboBox1 << w->DBLookupComboBox4 << w->Edit5;
    EXPECT_EQ(order, expected);
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->BitBtn1) << "Enter in the remark goes on to 保存";

    g->setFocus();
    key(Qt::Key_F9);
    ASSERT_FALSE(w->lastSaved().isEmpty());
    const QString first = w->lastSaved();
    type("KHJ");
    key(Qt::Key_Return);
    type("b001");
    key(Qt::Key_Return);
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_NE(w->lastSaved(), first) << "Ctrl+S saves the next one";
}

TEST(KeyboardPath, AStockDocumentLeavesItsGridForTheRemark)
{
    Fixture f;
    PrintRecorder printer;
    auto w = activeWindow(f, docKind(DocKind::Loss));
    EXPECT_EQ(QApplication::focusWidget(), w->StringGrid1) << "a stock document starts at its lines";
    type("b001");
    key(Qt::Key_Return);
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), w->Edit5);
    type("rotten");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_FALSE(w->lastSaved().isEmpty()) << f.messages.texts().join(" | ").toStdString();
}

// Waiting on the quantity, digits are the quantity; a code typed straight away (the same goods
// again, or the next) goes to the next line, so a goods typed twice still counts up.
TEST(KeyboardPath, ACodeTypedOnTheWaitingQuantityStartsTheNextLine)
{
    Fixture f;
    auto w = f.window(TfrmXS_In());
    EntryGrid *g = w->StringGrid1;
    const LineColumns &c = g->columns();
    typeCode(g, 1, "b001");
    QTest::keyClicks(g, "b001");
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(g->cell(1, c.quantity), "2") << "typed twice, counted up";
    EXPECT_FALSE(g->hasGoods(2));
    typeCode(g, 2, "a002");
    QTest::keyClicks(g, "3");
    EXPECT_EQ(g->cell(2, c.quantity), "3");
    EXPECT_EQ(g->cell(2, c.amount), "24");
}

TEST(KeyboardPath, TabCrossesATransferHeaderLeftToRight)
{
    Fixture f;
    auto w = activeWindow(f, docKind(DocKind::Transfer));
    w->DateTimePicker1->setFocus();
    // Tab first crosses the date's month and day.
    for (int i = 0; i < 4 && QApplication::focusWidget() == w->DateTimePicker1; ++i)
        key(Qt::Key_Tab);
    QList<QWidget *> order{QApplication::focusWidget()};
    for (int i = 0; i < 2; ++i) {
        key(Qt::Key_Tab);
        order << QApplication::focusWidget();
    }
    QList<QWidget *> expected;
    expected << w->DBLookupComboBox5 << w->DBLookupComboBox2 << w->DBLookupComboBox3;
    EXPECT_EQ(order, expected);
}
