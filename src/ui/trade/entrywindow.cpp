/*
 * Implements the one entry window shared by the trade and stock document kinds. The constructor
 * reads the kind's DocKindDef and entry form, then picks a partner or a warehouse header, one grid
 * or two, and a totals block with or without money. It copies the blocks' controls into the
 * window's own members, so the rest of the code reaches each control by one name whatever the
 * layout; controls a layout leaves out are tested before use. The grids report Enter, double-click
 * and key release back here. The window records the grid last used in activeGrid_, retotals the
 * lines, and compares a snapshot of them with cleanLines_ to warn before unsaved work is closed.
 */
#include "trade/entrywindow.h"

#include "widgets/appcontext.h"
#include "services/numbering.h"
#include "trade/entryblocks.h"
#include "trade/entrygrid.h"
#include "widgets/fillcombo.h"
#include "widgets/guarded.h"
#include "widgets/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace qv {

namespace {

// Only kinds with a discount get the sales grid; this choice fixes every column index the window
// reads through columns_.
LineColumns columnsOf(const DocKindDef &kind)
{
    return kind.hasDiscount ? LineColumns::salesGrid() : LineColumns::nineColumnGrid();
}

} // namespace

// Order matters here. The blocks must exist before wireKeyboardPath installs filters on their
// fields, and the combos are filled before myNew selects the session defaults in them. myNew runs
// last to leave the window in its empty starting state.
EntryWindow::EntryWindow(AppContext &context, const DocKindDef &kind, QWidget *parent, QuickAdd quickAdd)
    : TypingDialog(parent), ctx_(context), d_(kind), f_(kind.entry), columns_(columnsOf(kind)),
      quickAdd_(std::move(quickAdd))
{
    setObjectName(f_.className);
    setWindowTitle(f_.caption);
    auto *layout = new QVBoxLayout(this);

    // The header the kind chooses.
    if (f_.header == HeaderBlock::PartnerAndMoney) {
        partnerBlock_ = new PartnerBlock(f_, this);
        Edit1 = partnerBlock_->Edit1;
        Lab_Units = partnerBlock_->Lab_Units;
        Edit7 = partnerBlock_->Edit7;
        Edit8 = partnerBlock_->Edit8;
        Edit9 = partnerBlock_->Edit9;
        DateTimePicker1 = partnerBlock_->DateTimePicker1;
        DBLookupComboBox2 = partnerBlock_->DBLookupComboBox2;
        DBLookupComboBox3 = partnerBlock_->DBLookupComboBox3;
        wirePartnerBlock();
        layout->addWidget(partnerBlock_);
    } else {
        // Any header other than PartnerAndMoney builds the warehouse block, and only TwoWarehouses
        // gives it a source box, so DBLookupComboBox5 is null for a single warehouse.
        warehouseBlock_ = new WarehouseBlock(f_, f_.header == HeaderBlock::TwoWarehouses, this);
        DateTimePicker1 = warehouseBlock_->DateTimePicker1;
        DBLookupComboBox5 = warehouseBlock_->source;
        DBLookupComboBox2 = warehouseBlock_->DBLookupComboBox2;
        DBLookupComboBox3 = warehouseBlock_->DBLookupComboBox3;
        layout->addWidget(warehouseBlock_);
    }

    // One grid, or two (goods out, goods in).
    for (int i = 0; i < std::max(1, f_.grids); ++i) {
        // An assembly's grids: goods out above, goods in below.
        const QString group = f_.grids > 1 ? (i == 0 ? QStringLiteral("出库") : QStringLiteral("入库")) + f_.gridGroup
                                           : f_.gridGroup;
        // A grid count of 0 or less still builds one grid through std::max. With grids = 2 the
        // first grid keeps the name StringGrid1 and the goods-out caption, and the second becomes
        // StringGrid2 with the goods-in caption.
        auto *lines = new LinesBlock(group, columns_, this);
        EntryGrid *grid = lines->grid;
        if (i > 0)
            grid->setObjectName(QStringLiteral("StringGrid%1").arg(i + 1));
        // The history-price action and its separator appear only when the form names a history
        // kind.
        if (!f_.historyKind.isEmpty()) {
            lines->menu->addAction(QStringLiteral("历史单价 &L"), this, [this] { L1Click(); });
            lines->menu->addSeparator();
        }
        lines->menu->addAction(QStringLiteral("删除本行 &D"), this, [this] { D1Click(); });
        lines->menu->addAction(QStringLiteral("全部删除 &A"), this, [this] { A1Click(); });
        // Each handler first marks its grid as active, so code reading activeGrid_ acts on the
        // grid the user is in. The menu does the same on aboutToShow, before any of its actions
        // runs.
        connect(grid, &EntryGrid::enterPressed, this, [this, grid] {
            activeGrid_ = grid;
            onGridEnter();
        });
        connect(grid, &EntryGrid::searchRequested, this, [this, grid] {
            activeGrid_ = grid;
            guarded(this, [this] { myFindSP(); });
        });
        // Every released key or committed input-method text retotals the window.
        connect(grid, &EntryGrid::keyReleased, this, [this] { mySumMoney(); });
        connect(lines->menu, &QMenu::aboutToShow, this, [this, grid] { activeGrid_ = grid; });
        grids_.push_back(grid);
        layout->addWidget(lines, 1);
        // gridMenu is always the first grid's menu, even when there are two grids.
        if (i == 0)
            gridMenu = lines->menu;
    }
    // grids_ cannot be empty here, because the loop above runs at least once.
    StringGrid1 = grids_.front();
    activeGrid_ = StringGrid1;

    // Totals, and the money moved now where the kind moves any.
    totalsBlock_ = new TotalsBlock(f_, partnerBlock_ != nullptr, this);
    // The money fields come only with the partner header; for the stock kinds Edit3, Edit4 and the
    // two money combos arrive null from the block.
    Edit6 = totalsBlock_->Edit6;
    Edit2 = totalsBlock_->Edit2;
    Edit5 = totalsBlock_->Edit5;
    Edit3 = totalsBlock_->Edit3;
    Edit4 = totalsBlock_->Edit4;
    DBLookupComboBox1 = totalsBlock_->DBLookupComboBox1;
    DBLookupComboBox4 = totalsBlock_->DBLookupComboBox4;
    // textChanged fires on typed and on programmatic changes alike, so every new amount, including
    // the 0 set by myNew, runs updateOutstanding.
    if (Edit3)
        connect(Edit3, &QLineEdit::textChanged, this, [this] { updateOutstanding(); });
    layout->addWidget(totalsBlock_);

    CheckBox1 = new QCheckBox(QStringLiteral("连续新增"), this);
    CheckBox2 = new QCheckBox(QStringLiteral("预存"), this);
    CheckBox2->setToolTip(f_.preSaveHint);
    // The visibility of the pre-save and till-receipt boxes follows the kind definition, while the
    // pre-save tooltip comes from the form.
    CheckBox2->setVisible(d_.canPreSave);
    CheckBox3 = new QCheckBox(QStringLiteral("打印小票"), this);
    CheckBox3->setVisible(d_.offersTillReceipt);
    BitBtn1 = new QPushButton(QStringLiteral("保存"), this);
    BitBtn2 = new QPushButton(QStringLiteral("退出"), this);
    // Without auto-default, Enter in a field does not press a button by itself; eventFilter
    // decides where Enter goes.
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // Exit goes through reject, so the unsaved-lines check applies equally to this button, to
    // Escape and to closing the window.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    auto *keysHint = new QLabel(QStringLiteral("Ctrl+Tab 离开或回到表格　F9 保存"), this);
    keysHint->setStyleSheet(QStringLiteral("color: #808080"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(CheckBox1);
    bottom->addWidget(CheckBox2);
    bottom->addWidget(CheckBox3);
    bottom->addStretch();
    bottom->addWidget(keysHint);
    bottom->addWidget(BitBtn1);
    bottom->addWidget(BitBtn2);
    layout->addLayout(bottom);
    statusLine = new QLabel(this);
    statusLine->setObjectName(QStringLiteral("StatusBar1"));
    statusLine->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(statusLine);
    resize(900, 640);
    wireKeyboardPath();

    // The warehouse list fills both the target and any source box; the staff list fills both the
    // handler and any payee box.
    guarded(this, [this] {
        Database &db = *ctx_.db;
        const QStringList wares = DBComWare(db);
        const QStringList staff = DBComStaff(db);
        fillCombo(DBLookupComboBox2, wares);
        fillCombo(DBLookupComboBox3, staff);
        if (DBLookupComboBox5)
            fillCombo(DBLookupComboBox5, wares);
        if (DBLookupComboBox1)
            fillCombo(DBLookupComboBox1, DBComAccount(db));
        if (DBLookupComboBox4)
            fillCombo(DBLookupComboBox4, staff);
    });
    myNew();
}

// Enter and double-click in the partner name and the contact boxes are caught by eventFilter,
// which starts the partner search.
void EntryWindow::wirePartnerBlock()
{
    for (QLineEdit *e : {Edit1, Edit7, Edit8, Edit9})
        e->installEventFilter(this);
    connect(Edit1, &QLineEdit::textEdited, this, [this] {
        // A typed change of the name leaves no partner chosen until the search runs again:
        // the document can never be saved under one partner with another's name.
        Lab_Units->clear();
    });
    // textChanged also fires when code empties the name, so the Edit1->clear() in myNew clears the
    // contacts as well for kinds that ask for it.
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.isEmpty() && f_.emptyNameClearsContacts) {
            Edit7->clear();
            Edit8->clear();
            Edit9->clear();
        }
    });
}

void EntryWindow::wireKeyboardPath()
{
    // A whole document without the mouse: Ctrl+Tab leaves the grid for the fields below it
    // and comes back, Enter in those fields goes on to "保存", Enter there saves, and F9 or
    // Ctrl+S saves from anywhere in the window.
    BitBtn1->setToolTip(QStringLiteral("保存单据（F9 或 Ctrl+S）"));
    // F9 and Ctrl+S call BitBtn1Click directly, so saving works wherever the focus is.
    for (const QKeySequence &key : {QKeySequence(Qt::Key_F9), QKeySequence(Qt::CTRL | Qt::Key_S)}) {
        auto *save = new QShortcut(key, this);
        connect(save, &QShortcut::activated, this, [this] { BitBtn1Click(); });
    }
    auto *leave = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    connect(leave, &QShortcut::activated, this, [this] { switchGridFocus(); });
    // Null entries are skipped: on a stock window only Edit5 and the two buttons get the filter.
    for (QWidget *w : std::initializer_list<QWidget *>{Edit3, DBLookupComboBox1, DBLookupComboBox4, Edit5, BitBtn1, BitBtn2})
        if (w)
            w->installEventFilter(this);
    // textEdited fires only for the user's own typing, unlike the textChanged connection above, so
    // amountTyped never sees amounts that code sets.
    if (Edit3)
        connect(Edit3, &QLineEdit::textEdited, this, [this] { amountTyped(); });
}

// Where the grid hands focus over: the amount when the form has money, otherwise the remark.
QWidget *EntryWindow::firstFieldBelow() const { return Edit3 ? static_cast<QWidget *>(Edit3) : Edit5; }

// In a grid, Ctrl+Tab moves to the next grid, or from the last grid to the first field below. From
// anywhere else it returns to activeGrid_. That is the grid whose Enter, double-click or menu was
// used last, which need not be the grid focused last.
void EntryWindow::switchGridFocus()
{
    QWidget *now = focusWidget();
    for (size_t i = 0; i < grids_.size(); ++i) {
        if (now != grids_[i])
            continue;
        if (i + 1 < grids_.size()) {
            grids_[i + 1]->setFocus(Qt::TabFocusReason);
            return;
        }
        QWidget *below = firstFieldBelow();
        below->setFocus(Qt::TabFocusReason);
        // What is typed there replaces the proposal.
        if (auto *edit = qobject_cast<QLineEdit *>(below))
            edit->selectAll();
        return;
    }
    activeGrid_->setFocus(Qt::TabFocusReason);
}

// Only the goods lines count as unsaved work, so changes to the header or the money alone close
// without asking. Answering no keeps the window open.
void EntryWindow::reject()
{
    if (linesSnapshot() != cleanLines_ &&
        !messages().ask(this, QStringLiteral("单据尚未保存，确定退出吗？"), AppTitle, true))
        return;
    TypingDialog::reject();
}

// Collects every cell from the code to the last hidden column, for each line with goods in every
// grid. The cells are joined with control character 0x1f, which grid typing cannot enter because
// it is not printable. A window with no goods lines gives an empty string.
QString EntryWindow::linesSnapshot() const
{
    QStringList cells;
    for (const EntryGrid *grid : grids_)
        for (int line = 1; line <= EntryGrid::Lines; ++line)
            if (grid->hasGoods(line))
                for (int c = columns_.code; c <= columns_.lastCell(); ++c)
                    cells << grid->cell(line, c);
    return cells.join(QChar(0x1f));
}

// After this reset both linesSnapshot() and cleanLines_ are empty, so closing an untouched window
// asks nothing.
void EntryWindow::myNew()
{
    for (EntryGrid *grid : grids_) {
        grid->clearAll();
        grid->setCurrent(1, columns_.code);
    }
    if (partnerBlock_) {
        Edit1->clear();
        Lab_Units->clear();
        // The returns keep their contact boxes: there they only narrow the search.
        if (f_.searchFillsContacts) {
            Edit7->clear();
            Edit8->clear();
            Edit9->clear();
        }
    }
    Edit5->clear();
    Edit6->setText(QStringLiteral("0"));
    Edit2->setText(QStringLiteral("0"));
    if (Edit3) {
        Edit3->setText(QStringLiteral("0"));
        Edit4->setText(QStringLiteral("0"));
    }
    // Every new document starts with continuous entry checked and pre-save unchecked.
    CheckBox1->setChecked(true);
    CheckBox2->setChecked(false);
    const Session &s = ctx_.session;
    selectName(DBLookupComboBox1, s.DefAccount);
    selectName(DBLookupComboBox2, s.DefWare);
    selectName(DBLookupComboBox5, s.DefWare);
    selectName(DBLookupComboBox3, s.DefHandler);
    selectName(DBLookupComboBox4, s.DefPayee);
    DateTimePicker1->setDate(QDate::fromString(s.WorkDate, QStringLiteral("yyyy-MM-dd")));
    amountSeen();
    cleanLines_.clear();
    // The next document starts where its typing starts.
    if (partnerBlock_)
        Edit1->setFocus();
    else
        StringGrid1->setFocus();
}

// The partner id is kept as the hidden label's text. An empty or non-numeric text, as after a
// typed change of the name, reads as 0, and so does a window without a Lab_Units.
int EntryWindow::partnerId() const { return Lab_Units ? Lab_Units->text().toInt() : 0; }

// In the partner boxes, Enter or a double-click runs the partner search and is consumed. Among the
// other watched widgets, Enter on a button clicks it and Enter anywhere else moves focus to Save,
// so pressing Enter twice from the remark saves.
bool EntryWindow::eventFilter(QObject *watched, QEvent *event)
{
    const bool box = partnerBlock_ && (watched == Edit1 || watched == Edit7 || watched == Edit8 || watched == Edit9);
    if (box && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            guarded(this, [this] { myFindUnits(); });
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && !box) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && (watched == BitBtn1 || watched == BitBtn2)) {
            static_cast<QPushButton *>(watched)->click();
            return true;
        }
        // Enter in the fields below the grid goes on to "保存".
        if (enter && watched != BitBtn1 && watched != BitBtn2) {
            BitBtn1->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    // Focus entering the amount field calls amountSeen, the same call myNew makes for each new
    // document; the event is not consumed.
    if (watched == Edit3 && event->type() == QEvent::FocusIn)
        amountSeen();
    if (box && event->type() == QEvent::MouseButtonDblClick) {
        guarded(this, [this] { myFindUnits(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// A window without a partner header has no search. Otherwise the current name and contact texts,
// with id 0, are passed to the search as its starting choice.
void EntryWindow::myFindUnits()
{
    if (!partnerBlock_)
        return;
    findPartner(ctx_, this, *this, quickAdd_, f_.excludedPartnerType,
                PartnerChoice{0, Edit1->text(), Edit7->text(), Edit8->text(), Edit9->text()});
}

// Lab_Units receives the id that partnerId reads back. The contact boxes are overwritten only for
// kinds whose search fills them, and focus moves to the first grid so goods entry follows the
// partner.
void EntryWindow::takePartner(const PartnerChoice &p)
{
    Edit1->setText(p.name);
    Lab_Units->setText(QString::number(p.id));
    if (f_.searchFillsContacts) {
        Edit7->setText(p.contact);
        Edit8->setText(p.phone);
        Edit9->setText(p.address);
    }
    StringGrid1->setFocus();
}

} // namespace qv
