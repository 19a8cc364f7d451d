#pragma once

#include "widgets/typingdialog.h"

class QLineEdit;
class QPushButton;

namespace qv {

struct AppContext;

// TfrmKCJJ, "{category} 库存警戒设置": the limits of every goods item of a category, proposed
// from the store's defaults.
class TfrmKCJJ : public TypingDialog {
    Q_OBJECT
public:
    TfrmKCJJ(AppContext &context, const QString &category, QWidget *parent = nullptr);

    void BitBtn1Click();

    QLineEdit *Edit1, *Edit2; // 最低库存, 最高库存
    QPushButton *saveButton, *exitButton;

private:
    AppContext &ctx_;
    QString category_;
};

} // namespace qv
