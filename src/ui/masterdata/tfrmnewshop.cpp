/*
 * Quick goods entry from a document window. The form starts from quickAddFields, with the searched
 * text as the name. A successful quickAddGoods loads the new goods as a pick, hands it to the
 * target line and closes the dialog with accept.
 */
#include "masterdata/tfrmnewshop.h"

#include "widgets/appcontext.h"
#include "masterdata/goodsform.h"
#include "trade/entrysearch.h"
#include "widgets/entrytargets.h"
#include "widgets/dialogbuttons.h"
#include "widgets/guarded.h"
#include "widgets/showrefusal.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <variant>

namespace qv {

TfrmNewShop::TfrmNewShop(AppContext &context, GoodsLineTarget &target, const QString &text, QWidget *parent)
    : TypingDialog(parent), ctx_(context), target_(target)
{
    setObjectName(QStringLiteral("TfrmNewShop"));
    setWindowTitle(QStringLiteral("商品录入"));
    form = new GoodsForm(ctx_.session.options, this);
    const DialogButtons buttons = saveExitButtons(this);
    saveButton = buttons.save;
    exitButton = buttons.exit;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(form);
    layout->addStretch();
    layout->addLayout(buttons.layout);
    form->fitWindow(this);
    connect(saveButton, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    // The category list and the starting fields both come from the database inside guarded. The
    // name box gets focus afterwards either way.
    guarded(this, [&] {
        form->fillCategories(*ctx_.db);
        GoodsFields start = quickAddFields(*ctx_.db, ctx_.session);
        start.name = text;
        form->setFields(start);
    });
    form->nameEdit->setFocus();
}

void TfrmNewShop::BitBtn1Click()
{
    const GoodsFields fields = form->fields();
    guarded(this, [&] {
        const auto added = quickAddGoods(*ctx_.db, ctx_.session, fields);
        // On a refusal the dialog stays open with what was typed, and the target gets nothing.
        if (!added) {
            showRefusal(this, added.refusal());
            return;
        }
        target_.takeGoods(loadGoodsPick(*ctx_.db, added->id));
        accept();
    });
}

} // namespace qv
