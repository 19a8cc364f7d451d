/*
 * Goods entry and goods editing in one dialog. New entry shows Lab_ID "0"; setEditing puts the
 * goods ID there, fills the form and hides the three entry checkboxes. On the first show, a new
 * item gets the next number and the store's stock limits. "保存" calls saveGoods with that ID. It
 * then either clears the form for the next item when 连续新增 is checked, or closes the dialog: a new
 * item gets the GoodsSaved notice and an edit runs the edited callback.
 */
#include "masterdata/tfrmshop_in.h"

#include "widgets/appcontext.h"
#include "masterdata/goodsform.h"
#include "widgets/dialogbuttons.h"
#include "widgets/guarded.h"
#include "widgets/showrefusal.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

TfrmShop_In::TfrmShop_In(AppContext &context, QWidget *parent) : TypingDialog(parent), ctx_(context)
{
    setObjectName(QStringLiteral("TfrmShop_In"));
    setWindowTitle(QStringLiteral("商品录入"));
    // Lab_ID is the only record of which goods item is open; it stays hidden.
    Lab_ID = new QLabel(QStringLiteral("0"), this);
    Lab_ID->setObjectName(QStringLiteral("Lab_ID"));
    Lab_ID->hide();

    form = new GoodsForm(ctx_.session.options, this);
    continuousBox = new QCheckBox(QStringLiteral("连续新增"), this);
    // By default continuous entry and same unit are on, and same model is off.
    continuousBox->setChecked(true);
    sameModelBox = new QCheckBox(QStringLiteral("同样规格"), this);
    sameUnitBox = new QCheckBox(QStringLiteral("同样单位"), this);
    sameUnitBox->setChecked(true);

    const DialogButtons buttons = saveExitButtons(this);
    saveButton = buttons.save;
    exitButton = buttons.exit;
    buttons.layout->insertWidget(0, continuousBox);
    buttons.layout->insertWidget(1, sameModelBox);
    buttons.layout->insertWidget(2, sameUnitBox);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(form);
    layout->addStretch();
    layout->addLayout(buttons.layout);
    form->fitWindow(this);

    connect(saveButton, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    guarded(this, [this] { form->fillCategories(*ctx_.db); });
}

void TfrmShop_In::setEditing(int id, const GoodsFields &fields, std::function<void()> edited)
{
    setWindowTitle(QStringLiteral("商品修改"));
    Lab_ID->setText(QString::number(id));
    form->setFields(fields);
    // Unchecking matters as well as hiding. BitBtn1Click reads continuousBox, and a checked box
    // would keep the edit dialog open and blank it for a next entry instead of closing.
    for (QCheckBox *b : {continuousBox, sameModelBox, sameUnitBox}) {
        b->setChecked(false);
        b->hide();
    }
    edited_ = std::move(edited);
}

void TfrmShop_In::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // shown_ limits the start fields to the first show, so showing the dialog again does not
    // overwrite what was typed.
    if (shown_)
        return;
    shown_ = true;
    // A new goods item starts as the quick add from a document starts one: the next number and
    // the store's stock limits.
    if (Lab_ID->text() == QStringLiteral("0"))
        guarded(this, [this] {
            const GoodsFields start = quickAddFields(*ctx_.db, ctx_.session);
            form->numberEdit->setText(start.number);
            form->minStockEdit->setText(start.minStock);
            form->maxStockEdit->setText(start.maxStock);
        });
    form->nameEdit->setFocus();
}

void TfrmShop_In::BitBtn1Click()
{
    // "0" converts to 0, so saveGoods gets 0 for new goods and the stored ID for an edit.
    const int id = Lab_ID->text().toInt();
    const GoodsFields fields = form->fields();
    guarded(this, [&] {
        const Result<int> outcome = saveGoods(*ctx_.db, ctx_.session, id, fields);
        if (!outcome) {
            showRefusal(this, outcome.refusal());
            return;
        }
        // Only new entries reach here with the box checked, because setEditing unchecks it. The
        // dialog stays open and no notice is shown.
        if (continuousBox->isChecked()) {
            nextEntry();
            return;
        }
        // Without continuous entry, a new item gets the GoodsSaved notice and an edit runs edited_
        // if one was given. Either way the dialog then closes.
        if (id == 0)
            inform(this, GoodsSaved);
        else if (edited_)
            edited_();
        accept();
    });
}

// Ready for the next goods of the same kind: category, parameters and stock limits stay.
void TfrmShop_In::nextEntry()
{
    form->nameEdit->clear();
    form->purchasePriceEdit->clear();
    form->salesPriceEdit->clear();
    form->remarkEdit->clear();
    if (!sameUnitBox->isChecked())
        form->unitEdit->clear();
    if (!sameModelBox->isChecked())
        form->modelEdit->clear();
    // The number comes from nextGoodsNumber after each save, not from the previous form value.
    form->numberEdit->setText(nextGoodsNumber(*ctx_.db, ctx_.session));
    form->nameEdit->setFocus();
}

} // namespace qv
