/*
 * Builds one small dialog that edits either a stock row's quantity or its cost price, as the mode
 * chooses. The mode picks the object name, the caption suffix, the box's name and its input rule.
 * The save button hands closeAfterSave a write lambda together with the caller's saved callback.
 */
#include "stock/stockcorrectiondialog.h"

#include "stock/stockquery.h"
#include "widgets/appcontext.h"
#include "widgets/closeaftersave.h"
#include "widgets/dialogbuttons.h"
#include "widgets/numericinput.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace qv {

namespace {

// Caps the typed figure at ten characters and names the box after the stock field it edits; the
// box starts with the row's current text.
QLineEdit *numberEdit(QWidget *parent, const QString &name, const QString &text)
{
    auto *e = new QLineEdit(text, parent);
    e->setObjectName(name);
    e->setMaxLength(10);
    return e;
}

} // namespace

StockCorrectionDialog::StockCorrectionDialog(AppContext &context, Mode mode, int stockId, const QString &warehouse,
                                             const QString &goodsName, const QString &current,
                                             std::function<void()> saved, QWidget *parent)
    : TypingDialog(parent), ctx_(context), mode_(mode), id_(stockId), saved_(std::move(saved))
{
    const bool count = mode == Mode::Count;
    setObjectName(count ? QStringLiteral("TfrmKC_Count") : QStringLiteral("TfrmKC_Price"));
    // The caption is the warehouse, a space, the goods name and the field, e.g. "W1 Pen 库存数量", and
    // serves as both window title and group title.
    const QString caption = warehouse + u' ' + goodsName + (count ? QStringLiteral(" 库存数量") : QStringLiteral(" 成本单价"));
    setWindowTitle(caption);
    auto *group = new QGroupBox(caption, this);
    auto *row = new QGridLayout(group);
    Edit1 = numberEdit(group, count ? QStringLiteral("theCount") : QStringLiteral("theCB"), current);
    // The quantity rule lets through digits, dots and minus signs in any order, so a text such as
    // "1-2." passes the validator; cost input goes through acceptDecimalInput instead.
    if (count) // a quantity may be set below zero
        Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.\\-]*")), Edit1));
    else
        acceptDecimalInput(Edit1);
    row->addWidget(new QLabel(count ? QStringLiteral("库存数量：") : QStringLiteral("成本单价："), group), 0, 0);
    row->addWidget(Edit1, 0, 1);
    const DialogButtons buttons = saveExitButtons(this);
    saveButton = buttons.save;
    exitButton = buttons.exit;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons.layout);
    connect(saveButton, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // Focus plus a full selection let the user type the new figure straight over the current one.
    Edit1->setFocus();
    Edit1->selectAll();
}

void StockCorrectionDialog::BitBtn1Click()
{
    closeAfterSave(
        this,
        [this] {
            // The mode picks correctStockCount or correctStockCost; each gets the stock row id and
            // the box's raw text as typed.
            return mode_ == Mode::Count ? correctStockCount(*ctx_.db, ctx_.session, id_, Edit1->text())
                                        : correctStockCost(*ctx_.db, ctx_.session, id_, Edit1->text());
        },
        QString(), saved_);
}

} // namespace qv
