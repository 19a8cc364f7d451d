/*
 * Quick partner entry from a document window. The form opens with the name, contact, phone and
 * address the caller's header held. quickAddPartner saves with the caller's code and returns the
 * new ID. That ID goes back to the target together with the typed fields.
 */
#include "masterdata/tfrmnewunits.h"

#include "widgets/appcontext.h"
#include "masterdata/partnerform.h"
#include "widgets/entrytargets.h"
#include "widgets/dialogbuttons.h"
#include "widgets/guarded.h"
#include "widgets/showrefusal.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

TfrmNewUnits::TfrmNewUnits(AppContext &context, PartnerTarget &target, const PartnerChoice &prefill, QWidget *parent)
    : TypingDialog(parent), ctx_(context), target_(target)
{
    setObjectName(QStringLiteral("TfrmNewUnits"));
    setWindowTitle(QStringLiteral("往来单位录入"));
    form = new PartnerForm(PartnerForm::Type::Absent, this);
    PartnerFields start;
    start.name = prefill.name;
    start.contact = prefill.contact;
    start.phone = prefill.phone;
    start.address = prefill.address;
    form->setFields(start);
    const DialogButtons buttons = saveExitButtons(this);
    saveButton = buttons.save;
    exitButton = buttons.exit;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(form);
    layout->addLayout(buttons.layout);
    // Only the width is fixed; the height stays what the layout gave.
    resize(520, height());
    connect(saveButton, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    form->nameEdit->setFocus();
}

void TfrmNewUnits::BitBtn1Click()
{
    const PartnerFields fields = form->fields();
    guarded(this, [&] {
        // The caller's code decides which kind of partner is stored. A refusal keeps the dialog
        // open and leaves the target untouched.
        const Result<int> outcome = quickAddPartner(*ctx_.db, target_.callerCode(), fields);
        if (!outcome) {
            showRefusal(this, outcome.refusal());
            return;
        }
        // The choice handed back is built from the typed fields, not reloaded, so the header shows
        // exactly what was entered.
        target_.takePartner(PartnerChoice{*outcome, fields.name, fields.contact, fields.phone, fields.address});
        accept();
    });
}

} // namespace qv
