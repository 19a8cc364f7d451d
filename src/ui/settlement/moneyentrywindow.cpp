/*
 * Enters one receipt or payment. The partner is chosen by typing a name and pressing Enter or
 * double-clicking, which runs findPartner. The search calls back takePartner, which stores the
 * partner's id as text in the hidden Lab_Units and shows the balance. Saving gathers the fields
 * into a MoneyDocument for saveMoneyDocument. A refusal is shown against the offending widget. A
 * success emits saved and prints, then either resets for the next entry or closes, depending on
 * CheckBox1. prefill is the entry path from a balance query: it sets the partner and amount and
 * turns continuous entry off.
 */
#include "settlement/moneyentrywindow.h"

#include "services/numbering.h"
#include "settlement/moneydocs.h"
#include "widgets/appcontext.h"
#include "widgets/dialogbuttons.h"
#include "widgets/fillcombo.h"
#include "widgets/guarded.h"
#include "widgets/printseam.h"
#include "widgets/showrefusal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QVBoxLayout>

namespace qv {

MoneyEntryWindow::MoneyEntryWindow(AppContext &context, DocKind kind, QWidget *parent, QuickAdd quickAdd)
    : TypingDialog(parent), ctx_(context), kind_(kind), f_(moneyDocForm(kind)), quickAdd_(std::move(quickAdd))
{
    // Object name, title and every label text come from the per-kind form, so receipts and
    // payments share this code.
    setObjectName(f_.entryClass);
    setWindowTitle(docKind(kind).title);
    GroupBox1 = new QGroupBox(f_.group, this);
    auto *g = new QGridLayout(GroupBox1);
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(50);
    // Holds the chosen partner's id as text; empty means no partner, which toInt later reads as 0.
    Lab_Units = new QLabel(GroupBox1);
    Lab_Units->setObjectName(QStringLiteral("Lab_Units"));
    Lab_Units->hide();
    auto *hint = new QLabel(f_.partnerHint, GroupBox1);
    hint->setStyleSheet(QStringLiteral("color: #808080"));
    balanceLabel = new QLabel(GroupBox1);
    balanceLabel->setObjectName(QStringLiteral("balanceLabel"));
    DateTimePicker1 = new QDateEdit(GroupBox1);
    DateTimePicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DateTimePicker1->setCalendarPopup(true);
    Edit2 = new QLineEdit(GroupBox1);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    // Digits, the sign and the point: a receipt may be negative.
    Edit2->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9.]*")), Edit2));
    // A limit applies only when the form sets a positive length.
    if (f_.amountMaxLength > 0)
        Edit2->setMaxLength(f_.amountMaxLength);
    DBLookupComboBox1 = new QComboBox(GroupBox1);
    DBLookupComboBox2 = new QComboBox(GroupBox1);
    Edit3 = new QLineEdit(GroupBox1);
    Edit3->setMaxLength(100);

    g->addWidget(new QLabel(f_.partnerLabel, GroupBox1), 0, 0);
    g->addWidget(Edit1, 0, 1);
    g->addWidget(balanceLabel, 0, 2);
    g->addWidget(hint, 1, 1);
    g->addWidget(new QLabel(f_.dateLabel, GroupBox1), 2, 0);
    g->addWidget(DateTimePicker1, 2, 1);
    g->addWidget(new QLabel(f_.amountLabel, GroupBox1), 3, 0);
    g->addWidget(Edit2, 3, 1);
    g->addWidget(new QLabel(f_.accountLabel, GroupBox1), 4, 0);
    g->addWidget(DBLookupComboBox1, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("经  手  人："), GroupBox1), 5, 0);
    g->addWidget(DBLookupComboBox2, 5, 1);
    g->addWidget(new QLabel(QStringLiteral("备        注："), GroupBox1), 6, 0);
    g->addWidget(Edit3, 6, 1);
    g->setColumnStretch(1, 1);

    CheckBox1 = new QCheckBox(QStringLiteral("连续新增"), this);
    const DialogButtons buttons = saveExitButtons(this);
    BitBtn1 = buttons.save;
    BitBtn2 = buttons.exit;
    // Enter in the name box belongs to the partner search; in the boxes below it goes on to
    // "保存", and on "保存" it saves. F9 or Ctrl+S save from anywhere.
    BitBtn1->setDefault(false);
    // With auto-default off, Enter on a focused button reaches the event filter, which decides
    // what it does.
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    BitBtn1->setToolTip(QStringLiteral("保存单据（F9 或 Ctrl+S）"));
    // Both keys call the same save as the button.
    for (const QKeySequence &key : {QKeySequence(Qt::Key_F9), QKeySequence(Qt::CTRL | Qt::Key_S)}) {
        auto *save = new QShortcut(key, this);
        connect(save, &QShortcut::activated, this, [this] { BitBtn1Click(); });
    }
    // These widgets send their key presses to eventFilter, which turns Enter into a move to 保存 or
    // a click.
    for (QWidget *w : std::initializer_list<QWidget *>{DateTimePicker1, Edit2, DBLookupComboBox1, DBLookupComboBox2, Edit3,
                                                       BitBtn1, BitBtn2})
        w->installEventFilter(this);
    buttons.layout->insertWidget(0, CheckBox1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons.layout);
    // Width is fixed at 460; height follows the layout's hint.
    resize(460, sizeHint().height());

    // The name box is filtered too, but there Enter and double-click run the partner search
    // instead.
    Edit1->installEventFilter(this);
    connect(Edit1, &QLineEdit::textEdited, this, [this] {
        // A typed change of the name leaves no partner chosen until the search runs again:
        // money is never booked to one partner under another's name.
        Lab_Units->clear();
        balanceLabel->clear();
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    guarded(this, [this] {
        fillCombo(DBLookupComboBox1, DBComAccount(*ctx_.db));
        fillCombo(DBLookupComboBox2, DBComStaff(*ctx_.db));
    });
    // Runs after the combos are filled, so myNew can find the session's default account and
    // handler in them.
    myNew();
}

QString MoneyEntryWindow::callerCode() const { return f_.callerCode; }

void MoneyEntryWindow::myNew()
{
    Edit1->clear();
    Edit3->clear();
    Lab_Units->clear();
    balanceLabel->clear();
    // The amount starts at "0", and continuous entry starts on.
    Edit2->setText(QStringLiteral("0"));
    CheckBox1->setChecked(true);
    const Session &s = ctx_.session;
    // findText gives -1 when the default is absent, which leaves the combo with no selection.
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->findText(s.DefAccount, Qt::MatchExactly));
    DBLookupComboBox2->setCurrentIndex(DBLookupComboBox2->findText(s.DefHandler, Qt::MatchExactly));
    // The session's work date is parsed as yyyy-MM-dd.
    DateTimePicker1->setDate(QDate::fromString(s.WorkDate, QStringLiteral("yyyy-MM-dd")));
}

void MoneyEntryWindow::prefill(int partnerId, const QString &name, const QString &amount)
{
    Lab_Units->setText(QString::number(partnerId));
    Edit1->setText(name);
    Edit2->setText(amount);
    showBalance();
    // A non-empty myFrom makes showEvent put focus on the amount.
    myFrom = f_.fromMark;
    // Continuous entry is off and hidden, so a save from a balance query closes the window.
    CheckBox1->setChecked(false);
    CheckBox1->hide();
}

void MoneyEntryWindow::showEvent(QShowEvent *event)
{
    TypingDialog::showEvent(event);
    // Opened with a prefilled amount, the window selects it, so typing replaces it.
    if (!myFrom.isEmpty()) {
        Edit2->setFocus();
        Edit2->selectAll();
    }
}

bool MoneyEntryWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the name box runs the search and is consumed, so it neither saves nor moves focus.
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            guarded(this, [this] { myFindUnits(); });
            return true;
        }
    }
    // On a button, Enter clicks that button (保存 saves, exit exits). On any other filtered widget,
    // it moves focus to 保存, so a second Enter saves.
    if (watched != Edit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (auto *button = qobject_cast<QPushButton *>(watched))
                button->click();
            else
                BitBtn1->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    // A double-click on the name box also runs the search.
    if (watched == Edit1 && event->type() == QEvent::MouseButtonDblClick) {
        guarded(this, [this] { myFindUnits(); });
        return true;
    }
    return TypingDialog::eventFilter(watched, event);
}

void MoneyEntryWindow::myFindUnits()
{
    // The search starts from the typed text, with id 0. Its choice comes back through takePartner.
    findPartner(ctx_, this, *this, quickAdd_, f_.excludedPartnerType, PartnerChoice{0, Edit1->text(), {}, {}, {}});
}

void MoneyEntryWindow::takePartner(const PartnerChoice &partner)
{
    Edit1->setText(partner.name);
    Lab_Units->setText(QString::number(partner.id));
    showBalance();
    Edit2->setFocus();
    Edit2->selectAll();
}

void MoneyEntryWindow::showBalance()
{
    guarded(this, [this] {
        // The balance is read from the database for the id in Lab_Units, prefixed by the form's
        // label text.
        balanceLabel->setText(f_.balanceLabel + currentBalance(*ctx_.db, kind_, Lab_Units->text().toInt()).toString());
    });
}

void MoneyEntryWindow::BitBtn1Click()
{
    MoneyDocument doc;
    // 0 when no partner is chosen, since typing in the name box clears Lab_Units.
    doc.partnerId = Lab_Units->text().toInt();
    doc.partnerName = Edit1->text();
    doc.date = DateTimePicker1->date();
    // The amount goes as typed text, so its parsing and checks belong to saveMoneyDocument.
    doc.amount = Edit2->text();
    doc.account = DBLookupComboBox1->currentText();
    doc.handler = DBLookupComboBox2->currentText();
    doc.remark = Edit3->text();
    guarded(this, [&] {
        const Result<QString> result = saveMoneyDocument(*ctx_.db, ctx_.session, kind_, doc);
        if (!result) {
            // Each refusal field is mapped to its widget, so showRefusal can point at the one to
            // correct.
            showRefusal(this, result.refusal(),
                        {{MoneyField::Partner, Edit1},
                         {MoneyField::Amount, Edit2},
                         {MoneyField::Account, DBLookupComboBox1},
                         {MoneyField::Handler, DBLookupComboBox2},
                         {MoneyField::Date, DateTimePicker1}});
            return;
        }
        // The saved number is kept and emitted before printing, so listeners see the save even if
        // printing fails.
        lastSaved_ = *result;
        emit saved(lastSaved_);
        // Printed once the save has committed.
        printing().printSaved(this, {docKind(kind_).print, lastSaved_});
        // Continuous entry clears the window and returns to the name box; otherwise accept closes
        // it.
        if (CheckBox1->isChecked()) {
            myNew();
            Edit1->setFocus();
        } else {
            accept();
        }
    });
}

} // namespace qv
