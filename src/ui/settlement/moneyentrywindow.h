#pragma once

#include "documents/dockinds.h"
#include "widgets/entrytargets.h"
#include "widgets/typingdialog.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qv {

struct AppContext;
struct MoneyDocForm;

// The entry window of receipts and payments (TfrmSK_In "收款单", TfrmFK_In "付款单"): the
// partner found by name or pinyin code, the date, the signed amount, the account, the handler
// and a remark. Opened from a balance query it arrives with the partner and the whole balance,
// without continuous entry, and closes after its save.
class MoneyEntryWindow : public TypingDialog, public PartnerTarget {
    Q_OBJECT
public:
    MoneyEntryWindow(AppContext &context, DocKind kind, QWidget *parent = nullptr,
                     QuickAdd quickAdd = standardQuickAdd());

    DocKind kind() const { return kind_; }
    // Empties the window for the next receipt or payment.
    void myNew();
    // As the balance query opens it: this partner, this amount, caller mark "ys" / "yf".
    void prefill(int partnerId, const QString &name, const QString &amount);
    void myFindUnits();
    // "保存"
    void BitBtn1Click();
    const QString &lastSaved() const { return lastSaved_; }

    QString callerCode() const override;
    void takePartner(const PartnerChoice &partner) override;

    QString myFrom; // "ys" / "yf" when a balance query opened the window
    QGroupBox *GroupBox1;
    QLineEdit *Edit1;   // partner name
    QLabel *Lab_Units;  // partner identity (hidden)
    QLabel *balanceLabel; // the chosen partner's balance now ("当前应收：273")
    QDateEdit *DateTimePicker1;
    QLineEdit *Edit2;   // amount
    QComboBox *DBLookupComboBox1; // account
    QComboBox *DBLookupComboBox2; // handler
    QLineEdit *Edit3;   // remark
    QCheckBox *CheckBox1; // 连续新增
    QPushButton *BitBtn1, *BitBtn2;

signals:
    void saved(const QString &number);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showBalance();

    AppContext &ctx_;
    DocKind kind_;
    const MoneyDocForm &f_;
    QuickAdd quickAdd_;
    QString lastSaved_;
};

} // namespace qv
