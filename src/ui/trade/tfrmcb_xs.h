#pragma once

#include "widgets/typingdialog.h"

#include <QStringList>
#include <functional>

class QLineEdit;
class QPushButton;

namespace qv {

struct AppContext;

// "修改商品成本": the unit cost kept on one sales issue line, with the line shown beside it.
class TfrmCB_XS : public TypingDialog {
    Q_OBJECT
public:
    // `shown`: 商品编码, 商品名称, 规格型号, 单位, 销售单价, 折扣, 数量, 金额, in that order.
    // `saved` runs after the save (the detail query reloads itself with it).
    TfrmCB_XS(AppContext &context, int lineId, const QStringList &shown, const QString &unitCost,
              std::function<void()> saved, QWidget *parent = nullptr);

    // "保存"
    void BitBtn1Click();

    QLineEdit *Edit9;  // 成本单价
    QLineEdit *Edit10; // 成本 = 成本单价 × 数量
    QPushButton *saveButton, *exitButton;

private:
    AppContext &ctx_;
    int lineId_;
    QString quantity_;
    std::function<void()> saved_;
};

} // namespace qv
