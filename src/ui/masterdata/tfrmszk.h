#pragma once

#include "widgets/typingdialog.h"

#include <functional>

class QLineEdit;
class QPushButton;

namespace qv {

struct AppContext;

// "修改销售折扣": the sales discount of one goods, or of a category and all its goods.
class TfrmSZK : public TypingDialog {
    Q_OBJECT
public:
    enum class Mode { Goods, Category };
    // `saved` runs after the save (the goods list or the category window reloads with it).
    TfrmSZK(AppContext &context, Mode mode, int id, const QString &discount, std::function<void()> saved,
            QWidget *parent = nullptr);

    // "保存"
    void BitBtn1Click();

    QLineEdit *Edit1; // 销售折扣
    QPushButton *saveButton, *exitButton;

private:
    AppContext &ctx_;
    Mode mode_;
    int id_;
    std::function<void()> saved_;
};

} // namespace qv
