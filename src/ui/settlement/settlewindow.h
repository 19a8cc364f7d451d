#pragma once

#include "documents/dockinds.h"
#include "widgets/typingdialog.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace qv {

struct AppContext;
struct SettleForm;

// Settling one trade document (TfrmXS_SK, TfrmJH_FK, TfrmCG_O_SK, TfrmXS_O_FK), opened from
// its management list with the document's number, its outstanding amount as the list shows
// it, its partner and its identity. The amount box starts with the whole outstanding amount.
class SettleWindow : public TypingDialog {
    Q_OBJECT
public:
    SettleWindow(AppContext &context, DocKind kind, const QString &number, const QString &outstanding, int partnerId,
                 int documentId, QWidget *parent = nullptr);

    // "保存"
    void BitBtn1Click();

    QGroupBox *GroupBox1;
    QDateEdit *DateTimePicker1;
    QLineEdit *Edit1; // amount
    QComboBox *DBLookupComboBox1; // account
    QComboBox *DBLookupComboBox2; // who received or paid
    QLineEdit *Edit2; // remark
    QPushButton *BitBtn1, *BitBtn2;

    const QString number;
    const int partnerId;
    const int documentId;

private:
    AppContext &ctx_;
    DocKind kind_;
    const SettleForm &f_;
};

} // namespace qv
