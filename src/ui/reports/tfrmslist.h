#pragma once

#include "export/exportlist.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

namespace qv {

struct AppContext;
class RowSetView;

// "商品流动记录": the goods block of one goods item and its movements, in all warehouses or
// (opened from a stock row) in one. Modal; "Excel" exports the movements under the goods block.
class TfrmSList : public QDialog {
    Q_OBJECT
public:
    TfrmSList(AppContext &context, int goodsId, const QString &warehouse = QString(), QWidget *parent = nullptr);

    // "Excel": nothing when the list is empty or the user may not export.
    void BitBtn1Click();

    // The goods block's fields, in their order: 商品编码, 商品分类, 商品名称, 规格, 单位,
    // 采购单价, 销售单价, 备注.
    QLineEdit *field(int i) const { return fields_[i]; }
    RowSetView *grid;
    QPushButton *excelButton, *exitButton;

private:
    AppContext &ctx_;
    ExportGoods goods_;
    QLineEdit *fields_[8] = {};
};

} // namespace qv
