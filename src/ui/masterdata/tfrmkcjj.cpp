/*
 * Builds the stock-limit dialog for one category. Its two boxes start from the store's default
 * minimum and maximum stock, not from the category's current limits. "保存" passes both texts and
 * the category name to setCategoryStockLimits through closeAfterSave. The success message is the
 * window title plus " 保存成功！", so the category name appears in it.
 */
#include "masterdata/tfrmkcjj.h"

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
#include <QVBoxLayout>

namespace qv {

namespace {

// Each limit box gets its prefilled text, an object name and a 10-character cap.
QLineEdit *limitEdit(QWidget *parent, const QString &name, const QString &text)
{
    auto *e = new QLineEdit(text, parent);
    e->setObjectName(name);
    e->setMaxLength(10);
    return e;
}

} // namespace

TfrmKCJJ::TfrmKCJJ(AppContext &context, const QString &category, QWidget *parent)
    : TypingDialog(parent), ctx_(context), category_(category)
{
    setObjectName(QStringLiteral("TfrmKCJJ"));
    const QString caption = category + QStringLiteral(" 库存警戒设置");
    setWindowTitle(caption);
    auto *group = new QGroupBox(caption, this);
    auto *grid = new QGridLayout(group);
    // The store's defaults, not the category's current limits.
    Edit1 = limitEdit(group, QStringLiteral("theKCMin"), context.session.options.DefMinStock);
    Edit2 = limitEdit(group, QStringLiteral("theKCMax"), context.session.options.DefMaxStock);
    acceptDecimalInput(Edit1);
    acceptDecimalInput(Edit2);
    grid->addWidget(new QLabel(QStringLiteral("最低库存："), group), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("最高库存："), group), 1, 0);
    grid->addWidget(Edit2, 1, 1);
    const DialogButtons buttons = saveExitButtons(this);
    saveButton = buttons.save;
    exitButton = buttons.exit;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons.layout);
    connect(saveButton, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TfrmKCJJ::BitBtn1Click()
{
    // The typed texts are saved as they stand. The empty last argument means nothing else runs
    // after a successful save.
    closeAfterSave(
        this, [this] { return setCategoryStockLimits(*ctx_.db, category_, Edit1->text(), Edit2->text()); },
        windowTitle() + QStringLiteral(" 保存成功！"), {});
}

} // namespace qv
