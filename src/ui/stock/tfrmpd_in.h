#pragma once

#include "widgets/typingdialog.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace qv {

struct AppContext;

// "库存盘点": the count sheet of one warehouse (optionally one category). "生成盘点表" lists the
// goods held there with their book quantity; the counted quantities are typed into the sheet,
// or a goods code typed or scanned into "扫描商品编码" counts one more of it; "盘点过账" posts the
// differences as a loss and a surplus and keeps the sheet. Opened from the stock query.
class TfrmPD_In : public TypingDialog {
    Q_OBJECT
public:
    explicit TfrmPD_In(AppContext &context, QWidget *parent = nullptr);

    // "生成盘点表"
    void makeSheet();
    // A code typed or scanned: one more of the goods counted.
    void scan(const QString &code);
    // "盘点过账"
    void post();

    // Sheet columns: 商品编码, 商品名称, 规格型号, 单位, 账面数量, 实盘数量, 差异.
    enum Column { Code, Name, Model, Unit, Book, Counted, Difference };

    QComboBox *wareBox, *categoryBox, *handlerBox;
    QDateEdit *dateEdit;
    QLineEdit *remarkEdit, *scanEdit;
    QTableWidget *sheet;
    QPushButton *makeButton, *postButton, *exitButton;

private:
    void updateDifference(int row);

    AppContext &ctx_;
    QString sheetWare_, sheetCategory_;
    std::vector<int> goods_;
    QStringList prices_;
};

} // namespace qv
