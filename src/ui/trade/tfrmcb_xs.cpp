/*
 * Builds a dialog that edits the cost of one sales line. Eight disabled boxes show the line's
 * fields from `shown`. Edit9 takes the unit cost, and Edit10 shows unit cost times the line's
 * quantity, recomputed as each character is typed. Saving sends Edit9's text for lineId to
 * setSalesLineCost. closeAfterSave then either shows a refusal and keeps the dialog open, or
 * announces CostSaved, runs saved_ and closes it.
 */
#include "trade/tfrmcb_xs.h"

#include "trade/costedit.h"
#include "trade/entrylines.h"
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

TfrmCB_XS::TfrmCB_XS(AppContext &context, int lineId, const QStringList &shown, const QString &unitCost,
                     std::function<void()> saved, QWidget *parent)
    : TypingDialog(parent), ctx_(context), lineId_(lineId), quantity_(shown.value(6)), saved_(std::move(saved))
{
    setObjectName(QStringLiteral("TfrmCB_XS"));
    setWindowTitle(QStringLiteral("修改商品成本"));
    auto *goods = new QGroupBox(QStringLiteral("商品信息"), this);
    goods->setEnabled(false);
    auto *g = new QGridLayout(goods);
    const char *labels[] = {"商品编码：", "商品名称：", "规格型号：", "单        位：",
                            "销售单价：", "折        扣：", "数        量：", "金        额："};
    // Two label and box pairs go on each grid row: for example, i = 5 lands on row 2, with its
    // label in column 2 and its box in column 3.
    for (int i = 0; i < 8; ++i) {
        g->addWidget(new QLabel(QString::fromUtf8(labels[i]), goods), i / 2, (i % 2) * 2);
        g->addWidget(new QLineEdit(shown.value(i), goods), i / 2, (i % 2) * 2 + 1);
    }
    auto *cost = new QGroupBox(QStringLiteral("商品成本"), this);
    auto *c = new QGridLayout(cost);
    Edit9 = new QLineEdit(unitCost, cost);
    Edit9->setObjectName(QStringLiteral("Edit9"));
    acceptDecimalInput(Edit9);
    Edit10 = new QLineEdit(cost);
    Edit10->setObjectName(QStringLiteral("Edit10"));
    Edit10->setEnabled(false);
    c->addWidget(new QLabel(QStringLiteral("成本单价："), cost), 0, 0);
    c->addWidget(Edit9, 0, 1);
    c->addWidget(new QLabel(QStringLiteral("成        本："), cost), 0, 2);
    c->addWidget(Edit10, 0, 3);
    // The cost follows the unit cost as it is typed, an empty one counting as 0.
    const auto recompute = [this] {
        // Whitespace-only input becomes "0"; any other text goes to lineAmount untrimmed, and when
        // lineAmount yields no amount Edit10 is blanked.
        const QString typed = Edit9->text().trimmed().isEmpty() ? QStringLiteral("0") : Edit9->text();
        const std::optional<Money> total = lineAmount(typed, quantity_);
        Edit10->setText(total ? total->toString() : QString());
    };
    connect(Edit9, &QLineEdit::textChanged, this, recompute);
    // Run once, so Edit10 shows the cost for the initial unitCost before any typing.
    recompute();

    const DialogButtons buttons = saveExitButtons(this);
    saveButton = buttons.save;
    exitButton = buttons.exit;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(goods);
    layout->addWidget(cost);
    layout->addLayout(buttons.layout);
    connect(saveButton, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    Edit9->setFocus();
}

void TfrmCB_XS::BitBtn1Click()
{
    closeAfterSave(this, [this] { return setSalesLineCost(*ctx_.db, lineId_, Edit9->text()); }, CostSaved, saved_);
}

} // namespace qv
