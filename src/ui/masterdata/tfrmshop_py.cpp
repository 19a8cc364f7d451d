/*
 * A dialog for a goods item's pinyin code. Eight read-only boxes show the fields passed in, and
 * one editable box holds the code. "保存" saves only that code for the goods ID through
 * saveGoodsPinyin. closeAfterSave then shows GoodsPinyinSaved and runs saved.
 */
#include "masterdata/tfrmshop_py.h"

#include "widgets/appcontext.h"
#include "widgets/closeaftersave.h"
#include "widgets/dialogbuttons.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

TfrmShop_PY::TfrmShop_PY(AppContext &context, int goodsId, const GoodsFields &shown, const QString &code,
                         std::function<void()> saved, QWidget *parent)
    : TypingDialog(parent), ctx_(context), id_(goodsId), saved_(std::move(saved))
{
    setObjectName(QStringLiteral("TfrmShop_PY"));
    setWindowTitle(QStringLiteral("商品拼音码修改"));
    auto *group = new QGroupBox(QStringLiteral("商品信息"), this);
    auto *g = new QGridLayout(group);
    const auto shownField = [group](const QString &text) {
        auto *e = new QLineEdit(text, group);
        e->setReadOnly(true);
        return e;
    };
    // The labels are UTF-8 char literals; QString::fromUtf8 reads them in the loop below.
    const std::pair<const char *, QString> fields[] = {
        {"商品编码：", shown.number},      {"商品分类：", shown.category},    {"商品名称：", shown.name},
        {"规格型号：", shown.model},       {"单        位：", shown.unit},     {"采购单价：", shown.purchasePrice},
        {"销售单价：", shown.salesPrice},  {"备        注：", shown.remark},
    };
    int i = 0;
    // The grid holds two pairs per row: item i goes to row i/2, its label in column (i%2)*2 and
    // its box next to it. For example, i=5 (采购单价) lands in row 2, with the label in column 2 and
    // the box in column 3.
    for (const auto &[label, text] : fields) {
        g->addWidget(new QLabel(QString::fromUtf8(label), group), i / 2, (i % 2) * 2);
        g->addWidget(shownField(text), i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    codeEdit = new QLineEdit(code, group);
    codeEdit->setObjectName(QStringLiteral("thePY"));
    codeEdit->setMaxLength(50);
    // After the loop i is 8, so the code goes on row 4, with its box spanning columns 1 to 3.
    g->addWidget(new QLabel(QStringLiteral("拼  音  码："), group), i / 2, 0);
    g->addWidget(codeEdit, i / 2, 1, 1, 3);
    // Only columns 1 and 3, the box columns, stretch.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    const DialogButtons buttons = saveExitButtons(this);
    saveButton = buttons.save;
    exitButton = buttons.exit;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons.layout);
    resize(520, height());
    connect(saveButton, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    codeEdit->setFocus();
}

void TfrmShop_PY::BitBtn1Click()
{
    // Only the code box's text is saved; the displayed fields are never written back.
    closeAfterSave(
        this, [this] { return saveGoodsPinyin(*ctx_.db, ctx_.session, id_, codeEdit->text()); }, GoodsPinyinSaved,
        saved_);
}

} // namespace qv
