/*
 * A dialog for entering trading partners, either several new ones in a row or, after setEditing,
 * one existing partner. The hidden Lab_ID label carries the state between the two cases: "0" means
 * a new partner, and any other number is the ID being edited. BitBtn1Click passes that ID to
 * savePartner together with the PartnerForm's fields. setEditing is called after construction and
 * switches the title, the fields, the balances and the continuous box to edit mode.
 */
#include "masterdata/tfrmunits_in.h"

#include "widgets/appcontext.h"
#include "masterdata/partnerform.h"
#include "widgets/dialogbuttons.h"
#include "widgets/guarded.h"
#include "widgets/showrefusal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

TfrmUnits_In::TfrmUnits_In(AppContext &context, QWidget *parent) : TypingDialog(parent), ctx_(context)
{
    setObjectName(QStringLiteral("TfrmUnits_In"));
    setWindowTitle(QStringLiteral("往来单位录入"));
    // Starts at "0", which BitBtn1Click reads as a new partner; setEditing replaces it with the
    // real ID.
    Lab_ID = new QLabel(QStringLiteral("0"), this);
    Lab_ID->setObjectName(QStringLiteral("Lab_ID"));
    Lab_ID->hide();

    form = new PartnerForm(PartnerForm::Type::Shown, this);
    continuousBox = new QCheckBox(QStringLiteral("连续新增"), this);
    continuousBox->setChecked(true);
    const DialogButtons buttons = saveExitButtons(this);
    saveButton = buttons.save;
    exitButton = buttons.exit;
    buttons.layout->insertWidget(0, continuousBox);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(form);
    layout->addLayout(buttons.layout);
    resize(520, height());

    connect(saveButton, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    guarded(this, [this] {
        form->fillTypes(*ctx_.db);
        // A new partner defaults to the type "两者皆是"; if that text is absent, findText gives -1 and
        // the box is left with no selection.
        form->typeBox->setCurrentIndex(form->typeBox->findText(QStringLiteral("两者皆是"), Qt::MatchExactly));
    });
    form->nameEdit->setFocus();
}

void TfrmUnits_In::setEditing(int id, const PartnerFields &fields, std::function<void()> edited)
{
    setWindowTitle(QStringLiteral("往来单位修改"));
    Lab_ID->setText(QString::number(id));
    form->setFields(fields);
    // Turning continuous entry off means a save in edit mode always takes the path that informs,
    // calls edited_ and closes.
    continuousBox->setChecked(false);
    continuousBox->hide();
    // Balances belong to the postings once the partner exists.
    form->receivableEdit->setEnabled(false);
    form->payableEdit->setEnabled(false);
    edited_ = std::move(edited);
}

void TfrmUnits_In::BitBtn1Click()
{
    // "0" converts to 0, the new-partner case for savePartner.
    const int id = Lab_ID->text().toInt();
    const PartnerFields fields = form->fields();
    guarded(this, [&] {
        const Result<int> outcome = savePartner(*ctx_.db, ctx_.session, id, fields);
        if (!outcome) {
            showRefusal(this, outcome.refusal());
            return;
        }
        // Lab_ID is not touched here and stays "0", so the next save again creates a new partner.
        if (continuousBox->isChecked()) {
            // The next partner is likely of the same kind: the type stays. An opening amount
            // belongs to the partner it was typed for; carried over, it would silently give the
            // next one a balance, which cannot be edited afterwards.
            for (QLineEdit *e : {form->nameEdit, form->contactEdit, form->phoneEdit, form->addressEdit,
                                 form->remarkEdit, form->receivableEdit, form->payableEdit})
                e->clear();
            form->nameEdit->setFocus();
            return;
        }
        inform(this, PartnerSaved);
        // edited_ runs only for an existing partner and only when one was given, so new entries
        // never call back.
        if (id != 0 && edited_)
            edited_();
        accept();
    });
}

} // namespace qv
