#pragma once

#include "widgets/typingdialog.h"

#include <functional>

class QLineEdit;
class QPushButton;

namespace qv {

struct AppContext;

// The two small dialogs of the stock query: TfrmKC_Count ("{warehouse} {goods} 库存数量") and
// TfrmKC_Price ("{warehouse} {goods} 成本单价"). "保存" writes the correction, closes and lets
// the list reload; what is no number is refused and the dialog stays.
class StockCorrectionDialog : public TypingDialog {
    Q_OBJECT
public:
    enum class Mode { Count, Cost };
    StockCorrectionDialog(AppContext &context, Mode mode, int stockId, const QString &warehouse,
                          const QString &goodsName, const QString &current, std::function<void()> saved,
                          QWidget *parent = nullptr);

    // "保存"
    void BitBtn1Click();

    QLineEdit *Edit1;
    QPushButton *saveButton, *exitButton;

private:
    AppContext &ctx_;
    Mode mode_;
    int id_;
    std::function<void()> saved_;
};

} // namespace qv
