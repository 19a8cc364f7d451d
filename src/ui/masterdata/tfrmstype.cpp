/*
 * The goods category grid. GridDialog lists categoryListDef, and this class adds the entry block
 * of name, discount and remark, the new and save buttons, and context-menu actions. Save passes
 * the three texts to saveCategory and reloads on success. State, discount, stock limits and
 * deletion all act on currentId.
 */
#include "masterdata/tfrmstype.h"

#include "masterdata/categories.h"
#include "masterdata/tfrmkcjj.h"
#include "masterdata/tfrmszk.h"
#include "widgets/appcontext.h"
#include "widgets/guarded.h"
#include "widgets/numericinput.h"
#include "widgets/showrefusal.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qv {

TfrmSType::TfrmSType(AppContext &context, QWidget *parent)
    : GridDialog(context, categoryListDef(), QStringLiteral("商品分类信息"), parent)
{
    nameEdit = new QLineEdit(entryBlock);
    nameEdit->setObjectName(QStringLiteral("theName"));
    nameEdit->setMaxLength(20);
    // The discount box starts at "100" and takes up to three digits.
    discountEdit = new QLineEdit(QStringLiteral("100"), entryBlock);
    discountEdit->setObjectName(QStringLiteral("theZK"));
    discountEdit->setMaxLength(3);
    acceptDigitInput(discountEdit);
    remarkEdit = new QLineEdit(entryBlock);
    remarkEdit->setObjectName(QStringLiteral("Remark"));
    remarkEdit->setMaxLength(50);
    auto *g = new QGridLayout(entryBlock);
    g->addWidget(new QLabel(QStringLiteral("商品分类："), entryBlock), 0, 0);
    g->addWidget(nameEdit, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("销售折扣："), entryBlock), 0, 2);
    g->addWidget(discountEdit, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("备        注："), entryBlock), 1, 0);
    g->addWidget(remarkEdit, 1, 1, 1, 3);
    g->setColumnStretch(1, 1);
    discountEdit->setFixedWidth(60);
    resize(520, 420);

    // The state lambdas capture this Database by reference, so it must outlive the dialog.
    Database &db = *context.db;
    onMenuItem(QStringLiteral("启用 &Q"), [this, &db] {
        setCategoryState(db, currentId(), true);
        Ref();
    });
    onMenuItem(QStringLiteral("停用 &T"), [this, &db] {
        setCategoryState(db, currentId(), false);
        Ref();
    });
    onMenuItem(QStringLiteral("库存警戒设置 &K"), [this] { stockAlertSettings(); });
    onMenuItem(QStringLiteral("修改销售折扣 &Z"), [this] {
        // Needs modify rights and a current row with a positive ID. TfrmSZK gets Category mode and
        // Ref as its callback.
        if (!GridDialog::context().session.mayModify() || currentId() <= 0)
            return;
        TfrmSZK w(GridDialog::context(), TfrmSZK::Mode::Category, currentId(), currentText(QStringLiteral("theZK")),
                  [this] { Ref(); }, this);
        w.exec();
    });
    onMenuItem(QStringLiteral("删除 &D"), [this] { deleteSelected(); });

    connect(newButton, &QPushButton::clicked, this, [this] { newEntry(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    guarded(this, [this] { Ref(); });
    nameEdit->setFocus();
}

// Clears name and remark only; the discount is kept, and newEntry resets it to "100".
void TfrmSType::clearEntry()
{
    nameEdit->clear();
    remarkEdit->clear();
}

void TfrmSType::newEntry()
{
    clearEntry();
    discountEdit->setText(QStringLiteral("100"));
    nameEdit->setFocus();
}

void TfrmSType::BitBtn1Click()
{
    guarded(this, [this] {
        const Result<int> outcome =
            saveCategory(*context().db, nameEdit->text(), discountEdit->text(), remarkEdit->text());
        if (!outcome) {
            showRefusal(this, outcome.refusal());
            return;
        }
        // After a save the entry boxes keep their text; only the focus returns to the name.
        inform(this, CategorySaved);
        Ref();
        nameEdit->setFocus();
    });
}

void TfrmSType::stockAlertSettings()
{
    // The stock limits need the StockAlertOn option. Without it a hint points to 本地信息 and nothing
    // opens.
    if (!context().session.options.StockAlertOn) {
        inform(this, QStringLiteral("请在 文件 菜单 里 本地信息 里 启用 库存警戒！"));
        return;
    }
    if (currentId() <= 0)
        return;
    // The row's category name goes to TfrmKCJJ, which saves the limits by that name.
    TfrmKCJJ w(GridDialog::context(), currentText(QStringLiteral("theName")), this);
    w.exec();
}

void TfrmSType::deleteSelected()
{
    AppContext &ctx = context();
    if (!ctx.session.mayDelete())
        return;
    const int id = currentId();
    // The warning about goods in the category does not stop the delete: the confirmation still
    // decides.
    if (categoryHasGoods(*ctx.db, id))
        messages().warn(this, CategoryGoodsWarning, AppTitle);
    if (!confirmDelete())
        return;
    // Ref runs only when deleteCategory reports ok.
    if (deleteCategory(*ctx.db, ctx.session, id).ok())
        Ref();
}

} // namespace qv
