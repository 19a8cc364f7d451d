/*
 * A small dialog that edits one sales discount and saves it either for a single goods or for a
 * category, depending on the mode given at construction. The constructor builds one short field
 * prefilled with the current discount, and the save button runs BitBtn1Click, which hands the
 * database write to closeAfterSave together with the DiscountSaved message and the caller's saved
 * callback.
 */
#include "masterdata/tfrmszk.h"

#include "masterdata/categories.h"
#include "widgets/appcontext.h"
#include "widgets/closeaftersave.h"
#include "widgets/dialogbuttons.h"
#include "widgets/numericinput.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

TfrmSZK::TfrmSZK(AppContext &context, Mode mode, int id, const QString &discount, std::function<void()> saved,
                 QWidget *parent)
    : TypingDialog(parent), ctx_(context), mode_(mode), id_(id), saved_(std::move(saved))
{
    setObjectName(QStringLiteral("TfrmSZK"));
    setWindowTitle(QStringLiteral("修改销售折扣"));
    auto *group = new QGroupBox(QStringLiteral("修改销售折扣"), this);
    auto *row = new QHBoxLayout(group);
    Edit1 = new QLineEdit(discount, group);
    Edit1->setObjectName(QStringLiteral("theZK"));
    // At most three characters, so a value such as 100 fits but 1000 cannot be typed; checking the
    // range is left to the save functions.
    Edit1->setMaxLength(3);
    acceptDigitInput(Edit1);
    row->addWidget(new QLabel(QStringLiteral("销售折扣："), group));
    row->addWidget(Edit1);
    const DialogButtons buttons = saveExitButtons(this);
    saveButton = buttons.save;
    exitButton = buttons.exit;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons.layout);
    connect(saveButton, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // With focus on the field and its text selected, typing replaces the old discount straight
    // away.
    Edit1->setFocus();
    Edit1->selectAll();
}

void TfrmSZK::BitBtn1Click()
{
    closeAfterSave(
        this,
        [this] {
            // id_ names a category in Category mode and a goods otherwise; both setters receive
            // the raw text, so parsing and checking it is up to them.
            return mode_ == Mode::Category ? setCategoryDiscount(*ctx_.db, ctx_.session, id_, Edit1->text())
                                           : setGoodsDiscount(*ctx_.db, ctx_.session, id_, Edit1->text());
        },
        DiscountSaved, saved_);
}

} // namespace qv
