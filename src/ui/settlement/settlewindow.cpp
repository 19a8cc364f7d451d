/*
 * Records a settlement against one trade document. The dialog holds the date, the amount
 * (prefilled with the outstanding sum), the account, the person and a remark. Saving builds a
 * DocumentSettlement keyed by documentId and passes it to settleDocument. The window accepts only
 * on success; a refusal is shown against the matching widget and the dialog stays open.
 */
#include "settlement/settlewindow.h"

#include "services/numbering.h"
#include "settlement/docsettlement.h"
#include "trade/management.h"
#include "widgets/appcontext.h"
#include "widgets/dialogbuttons.h"
#include "widgets/fillcombo.h"
#include "widgets/guarded.h"
#include "widgets/numericinput.h"
#include "widgets/showrefusal.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

SettleWindow::SettleWindow(AppContext &context, DocKind kind, const QString &number_, const QString &outstanding,
                           int partnerId_, int documentId_, QWidget *parent)
    : TypingDialog(parent), number(number_), partnerId(partnerId_), documentId(documentId_), ctx_(context),
      kind_(kind), f_(settleForm(kind))
{
    setObjectName(f_.className);
    // The management form's settleCaption has the document number substituted in; the same text is
    // the title and the group caption.
    const QString caption = managementForm(kind).settleCaption.arg(number);
    setWindowTitle(caption);
    GroupBox1 = new QGroupBox(caption, this);
    auto *g = new QGridLayout(GroupBox1);
    DateTimePicker1 = new QDateEdit(GroupBox1);
    DateTimePicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DateTimePicker1->setCalendarPopup(true);
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // At most ten characters, restricted to decimal input.
    Edit1->setMaxLength(10);
    acceptDecimalInput(Edit1);
    DBLookupComboBox1 = new QComboBox(GroupBox1);
    DBLookupComboBox2 = new QComboBox(GroupBox1);
    Edit2 = new QLineEdit(GroupBox1);
    Edit2->setMaxLength(50);
    // Label/control pairs in display order; the loop below gives each pair the next grid row, 0 to
    // 4.
    const std::pair<QString, QWidget *> rows[] = {{f_.dateLabel, DateTimePicker1},
                                                  {f_.amountLabel, Edit1},
                                                  {f_.accountLabel, DBLookupComboBox1},
                                                  {f_.personLabel, DBLookupComboBox2},
                                                  {QStringLiteral("备        注："), Edit2}};
    int r = 0;
    for (const auto &[label, control] : rows) {
        g->addWidget(new QLabel(label, GroupBox1), r, 0);
        g->addWidget(control, r++, 1);
    }
    g->setColumnStretch(1, 1);
    const DialogButtons buttons = saveExitButtons(this);
    BitBtn1 = buttons.save;
    BitBtn2 = buttons.exit;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons.layout);
    resize(360, sizeHint().height());
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    // The combos must be filled before the defaults below are selected, or findText finds nothing.
    guarded(this, [this] {
        fillCombo(DBLookupComboBox1, DBComAccount(*ctx_.db));
        fillCombo(DBLookupComboBox2, DBComStaff(*ctx_.db));
    });
    const Session &s = ctx_.session;
    // findText gives -1 when a session default is absent, which leaves that combo with no
    // selection.
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->findText(s.DefAccount, Qt::MatchExactly));
    // The person defaults to the session's DefPayee.
    DBLookupComboBox2->setCurrentIndex(DBLookupComboBox2->findText(s.DefPayee, Qt::MatchExactly));
    DateTimePicker1->setDate(QDate::fromString(s.WorkDate, QStringLiteral("yyyy-MM-dd")));
    // The outstanding amount is prefilled and selected, so accepting it takes one keystroke and
    // typing replaces it.
    Edit1->setText(outstanding);
    Edit1->setFocus();
    Edit1->selectAll();
}

void SettleWindow::BitBtn1Click()
{
    DocumentSettlement s;
    s.documentId = documentId;
    s.date = DateTimePicker1->date();
    // The amount goes as typed text; settleDocument parses and checks it.
    s.amount = Edit1->text();
    s.account = DBLookupComboBox1->currentText();
    s.person = DBLookupComboBox2->currentText();
    s.remark = Edit2->text();
    guarded(this, [&] {
        const Result<Money> result = settleDocument(*ctx_.db, ctx_.session, kind_, s);
        if (!result) {
            // Each refusal field maps to its widget, so showRefusal can point at the one to
            // correct.
            showRefusal(this, result.refusal(),
                        {{SettleField::Amount, Edit1},
                         {SettleField::Account, DBLookupComboBox1},
                         {SettleField::Person, DBLookupComboBox2},
                         {SettleField::Date, DateTimePicker1}});
            return;
        }
        // Reached only after settleDocument succeeds, so an accepted dialog means the settlement
        // was saved.
        accept();
    });
}

} // namespace qv
