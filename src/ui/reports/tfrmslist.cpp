/*
 * Shows one goods item's details in eight read-only fields above a grid of its movements, in a
 * modal dialog. The constructor builds the layout first. It then loads, in one guarded block, the
 * goods record and the movement list run from movementListDef. The goods record is kept in goods_,
 * so BitBtn1Click can export the grid rows with the goods block alongside them.
 */
#include "reports/tfrmslist.h"

#include "reports/ledgerlists.h"
#include "widgets/appcontext.h"
#include "widgets/exportseam.h"
#include "widgets/guarded.h"
#include "widgets/listgrid.h"
#include "widgets/rowsetview.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

TfrmSList::TfrmSList(AppContext &context, int goodsId, const QString &warehouse, QWidget *parent)
    : QDialog(parent), ctx_(context)
{
    setObjectName(QStringLiteral("TfrmSList"));
    setWindowTitle(QStringLiteral("商品流动记录"));
    resize(900, 560);

    auto *block = new QGroupBox(QStringLiteral("商品信息"), this);
    auto *fields = new QGridLayout(block);
    const char *labels[] = {"商品编码", "商品分类", "商品名称", "规格", "单位", "采购单价", "销售单价", "备注"};
    // Four label/field pairs per grid row: field i goes in row i/4, its label in column (i%4)*2
    // and the field one column to the right. For example, i=6 (销售单价) lands in row 1, label column
    // 4, field column 5.
    for (int i = 0; i < 8; ++i) {
        fields_[i] = new QLineEdit(block);
        fields_[i]->setReadOnly(true);
        fields->addWidget(new QLabel(QString::fromUtf8(labels[i]), block), i / 4, (i % 4) * 2);
        fields->addWidget(fields_[i], i / 4, (i % 4) * 2 + 1);
    }

    auto *list = new QGroupBox(QStringLiteral("流动信息"), this);
    auto *listLayout = new QVBoxLayout(list);
    grid = new RowSetView(list);
    listLayout->addWidget(grid);

    excelButton = new QPushButton(QStringLiteral("Excel"), this);
    exitButton = new QPushButton(QStringLiteral("退出"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(excelButton);
    buttons->addWidget(exitButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(block);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);
    connect(excelButton, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);

    guarded(this, [&] {
        // When no goods record is found, the fields stay empty and goods_ keeps its default value,
        // but the movements still load.
        if (const std::optional<ExportGoods> g = movementGoods(*ctx_.db, goodsId)) {
            goods_ = *g;
            // Same order as labels, so texts[i] fills the field labelled labels[i].
            const QString texts[] = {g->code, g->category, g->name, g->model, g->unit, g->purchasePrice.toString(),
                                     g->salesPrice.toString(), g->remark};
            for (int i = 0; i < 8; ++i) {
                fields_[i]->setText(texts[i]);
                // A long name shows its beginning, where it is read from.
                fields_[i]->setCursorPosition(0);
                fields_[i]->setToolTip(texts[i]);
            }
        }
        const ListDef def = movementListDef();
        // The same definition supplies both the query and the column layout applied next.
        grid->load(runList(*ctx_.db, def, movementCondition(goodsId, warehouse)).rows);
        applyListColumns(grid, def);
    });
}

void TfrmSList::BitBtn1Click()
{
    if (grid->rows().size() == 0 || !ctx_.session.mayExport())
        return;
    const ListDef def = movementListDef();
    // goods_ is passed so the export carries the goods block with the movements.
    ExportJob job{ctx_.session.options.StoreName + def.exportLayout->titleSuffix, *def.exportLayout, grid->rows(), {}, {}, goods_};
    exporting().exportList(this, job);
}

} // namespace qv
