/*
 * Checks that Escape in any window that takes typing leaves the window open with its text, while
 * the exit button and the title-bar close still close it. A static table pairs a trace name with a
 * factory that builds each window from a shared fixture and a host entry window. Each factory
 * returns the dialog, the field to type into and its exit button. The first test walks the table
 * with a fresh fixture per entry. The second test drives the entry grid of a sales document,
 * checking that Escape keeps the document while the goods picker still closes on it.
 */
#include "masterdata/goodsform.h"
#include "masterdata/namelistwindow.h"
#include "masterdata/partnerform.h"
#include "masterdata/tfrmnewshop.h"
#include "masterdata/tfrmnewunits.h"
#include "masterdata/tfrmshop_in.h"
#include "masterdata/tfrmshop_py.h"
#include "masterdata/tfrmstype.h"
#include "masterdata/tfrmunits_in.h"
#include "../masterdata/masterdatafixture.h"
#include "trade/entrygrid.h"
#include "trade/entrywindow.h"
#include "widgets/pickerdialog.h"
#include "widgets/rowsetview.h"

#include <QLineEdit>
#include <QPushButton>

using namespace qv;
using test::MasterFixture;
using test::onModal;

namespace {

// A window something is typed into: the field typed into and its "退出".
struct Opened {
    // Owns the dialog; field and exit point into it, so they are usable only while window holds
    // it.
    std::unique_ptr<QDialog> window;
    QLineEdit *field;
    QPushButton *exit;
};

// Moves ownership of the concrete window into a QDialog pointer, so W must derive from QDialog.
template <class W>
Opened opened(std::unique_ptr<W> w, QLineEdit *field, QPushButton *exit)
{
    return {std::move(w), field, exit};
}

// One table entry: name labels failures through SCOPED_TRACE, and open builds a new instance each
// time it is called.
struct TypingWindow {
    const char *name;
    // `host` is the document window the quick entries fill.
    std::function<Opened(MasterFixture &, EntryWindow &host)> open;
};

const std::vector<TypingWindow> &typingWindows()
{
    // Built once on first call; the lambdas only run when the test calls open, so each run still
    // gets its own fixture.
    static const std::vector<TypingWindow> windows = {
        {"TfrmXS_In",
         [](MasterFixture &f, EntryWindow &) {
             auto w = std::make_unique<EntryWindow>(f.ctx, TfrmXS_In());
             return opened(std::move(w), w->Edit1, w->BitBtn2);
         }},
        {"TfrmShop_In",
         [](MasterFixture &f, EntryWindow &) {
             auto w = std::make_unique<TfrmShop_In>(f.ctx);
             return opened(std::move(w), w->form->nameEdit, w->exitButton);
         }},
        {"TfrmNewShop",
         [](MasterFixture &f, EntryWindow &host) {
             // This window and TfrmNewUnits are built against host, the document their quick
             // entries fill.
             auto w = std::make_unique<TfrmNewShop>(f.ctx, host, QStringLiteral("xyz"));
             return opened(std::move(w), w->form->nameEdit, w->exitButton);
         }},
        {"TfrmShop_PY",
         [](MasterFixture &f, EntryWindow &) {
             auto w = std::make_unique<TfrmShop_PY>(f.ctx, 1, GoodsFields{}, QStringLiteral("PG"), [] {});
             return opened(std::move(w), w->codeEdit, w->exitButton);
         }},
        {"TfrmUnits_In",
         [](MasterFixture &f, EntryWindow &) {
             auto w = std::make_unique<TfrmUnits_In>(f.ctx);
             return opened(std::move(w), w->form->nameEdit, w->exitButton);
         }},
        {"TfrmNewUnits",
         [](MasterFixture &f, EntryWindow &host) {
             auto w = std::make_unique<TfrmNewUnits>(f.ctx, host, PartnerChoice{0, QStringLiteral("甲"), {}, {}, {}});
             return opened(std::move(w), w->form->nameEdit, w->exitButton);
         }},
        {"TfrmWare",
         [](MasterFixture &f, EntryWindow &) {
             auto w = std::make_unique<NameListWindow>(f.ctx, TfrmWare());
             return opened(std::move(w), w->nameEdit, w->exitButton);
         }},
        {"TfrmStaff",
         [](MasterFixture &f, EntryWindow &) {
             // The staff list is typed into through its remark field rather than its name field.
             auto w = std::make_unique<NameListWindow>(f.ctx, TfrmStaff());
             return opened(std::move(w), w->remarkEdit, w->exitButton);
         }},
        {"TfrmAccount",
         [](MasterFixture &f, EntryWindow &) {
             auto w = std::make_unique<NameListWindow>(f.ctx, TfrmAccount());
             return opened(std::move(w), w->nameEdit, w->exitButton);
         }},
        {"TfrmSType",
         [](MasterFixture &f, EntryWindow &) {
             auto w = std::make_unique<TfrmSType>(f.ctx);
             return opened(std::move(w), w->nameEdit, w->exitButton);
         }},
    };
    return windows;
}

} // namespace

// Esc used to close these windows at once, and whatever had been typed was gone.
TEST(StrayEscape, LeavesEveryTypingWindowOpenWithItsText)
{
    for (const TypingWindow &t : typingWindows()) {
        SCOPED_TRACE(t.name);
        // A new fixture and host for every entry keeps what one window saved from reaching the
        // next.
        MasterFixture f;
        EntryWindow host(f.ctx, TfrmXS_In());

        Opened o = t.open(f, host);
        o.window->show();
        QTest::keyClicks(o.field, "abc");
        const QString typed = o.field->text();
        // Escape goes first to the focused field, and the text must come through unchanged.
        QTest::keyClick(o.field, Qt::Key_Escape);
        EXPECT_TRUE(o.window->isVisible()) << "Esc closed the window";
        EXPECT_EQ(o.field->text(), typed);
        // Esc reaching the window itself, with nothing focused inside it, does nothing either.
        QTest::keyClick(o.window.get(), Qt::Key_Escape);
        EXPECT_TRUE(o.window->isVisible());

        QTest::mouseClick(o.exit, Qt::LeftButton);
        EXPECT_FALSE(o.window->isVisible()) << "退出 closes";
        // Closing through 退出 must leave the dialog Rejected, not Accepted.
        EXPECT_EQ(o.window->result(), QDialog::Rejected);

        // The title-bar close still closes.
        Opened again = t.open(f, host);
        again.window->show();
        again.window->close();
        EXPECT_FALSE(again.window->isVisible());
    }
}

TEST(StrayEscape, LeavesTheDocumentBeingTypedButStillClosesThePicker)
{
    MasterFixture f;
    // The three names share the code prefix PG, and typing PG on row 2 is expected to bring up the
    // picker.
    f.addGoods("A001", "苹果", "PG");
    f.addGoods("A002", "苹果汁", "PGZ");
    f.addGoods("A003", "苹果酱", "PGJ");
    EntryWindow w(f.ctx, TfrmXS_In());
    w.show();
    EntryGrid *g = w.StringGrid1;
    const LineColumns &c = g->columns();
    g->setCurrent(1, c.code);
    // A full code followed by Return fills row 1 with goods without a picker, shown by
    // hasGoods(1).
    QTest::keyClicks(g, "A001");
    QTest::keyClick(g, Qt::Key_Return);
    ASSERT_TRUE(g->hasGoods(1));
    g->setCurrent(1, c.remark);
    QTest::keyClicks(g, "x");
    QTest::keyClick(g, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible()) << "Esc in the grid closed the document";
    EXPECT_TRUE(g->hasGoods(1));
    EXPECT_EQ(g->cell(1, c.remark), "x");

    // The goods picker still closes with Esc, choosing nothing, and the document stays.
    bool pickerClosed = false;
    // Registered before the Return that opens the picker, because the picker runs modally and the
    // test only goes on once it has closed.
    onModal([&](QDialog *d) {
        auto *p = qobject_cast<PickerDialog *>(d);
        ASSERT_NE(p, nullptr);
        QTest::keyClick(p->grid(), Qt::Key_Escape);
        pickerClosed = !p->isVisible();
    });
    g->setCurrent(2, c.code);
    QTest::keyClicks(g, "PG");
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_TRUE(pickerClosed);
    // The picker was closed without a choice, so row 2 must stay without goods.
    EXPECT_FALSE(g->hasGoods(2));
    EXPECT_TRUE(w.isVisible());
}
