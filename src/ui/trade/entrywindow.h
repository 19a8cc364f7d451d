#pragma once

#include "documents/dockinds.h"
#include "trade/entrygrid.h"
#include "trade/entrykinds.h"
#include "trade/tradedocument.h"
#include "widgets/entrytargets.h"
#include "widgets/typingdialog.h"

#include <optional>


class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace qv {

struct AppContext;

// The entry window of the documents, built from the blocks its kind chooses: a partner header
// with the money moved now (the trade documents), or a header of one or two warehouses (the
// stock documents); one or two line grids; the totals; "连续新增", "保存" and "退出".
// Everything that differs between kinds comes from the kind's row.
class EntryWindow : public TypingDialog, public PartnerTarget, public GoodsLineTarget {
    Q_OBJECT
public:
    EntryWindow(AppContext &context, const DocKindDef &kind, QWidget *parent = nullptr,
                QuickAdd quickAdd = standardQuickAdd());

    const DocKindDef &kind() const { return d_; }

    // Starts a new document.
    void myNew();
    // Opens a stored pre-saved document for editing (before the window is shown).
    void setMyNum(const QString &number);
    const QString &myNum() const { return myNum_; }
    // Number of the document saved last by this window.
    const QString &lastSaved() const { return lastSaved_; }

    // Partner search from the header boxes.
    void myFindUnits();
    // Goods search on the current line.
    void myFindSP();
    // Totals over the lines; the amount received is reset to the full total.
    void mySumMoney();
    // "删除本行", "全部删除", "历史单价"
    void D1Click();
    void A1Click();
    void L1Click();
    // "保存"
    void BitBtn1Click();
    // "退出" and the title-bar close: typed lines not yet saved are dropped only when the user
    // says so.
    void reject() override;

    // PartnerTarget, GoodsLineTarget
    // The goods-in grid of an assembly asks as "czrk".
    QString callerCode() const override
    {
        return activeGrid_ && activeGrid_ != grids_.front() ? f_.callerCode + QStringLiteral("rk") : f_.callerCode;
    }
    void takePartner(const PartnerChoice &partner) override;
    void takeGoods(const GoodsPick &goods) override;

    int partnerId() const;

    // Controls, named as the program has always named them; those of a block the kind does not use
    // are null.
    QLineEdit *Edit1 = nullptr;  // partner name
    QLabel *Lab_Units = nullptr; // partner identity (hidden)
    QLineEdit *Edit7 = nullptr, *Edit8 = nullptr, *Edit9 = nullptr; // contact, telephone, address
    QDateEdit *DateTimePicker1;
    QComboBox *DBLookupComboBox5 = nullptr; // source warehouse (two warehouses)
    QComboBox *DBLookupComboBox2; // warehouse (or target)
    QComboBox *DBLookupComboBox3; // handler
    QLineEdit *Edit6;       // total quantity
    QLineEdit *Edit2;       // total amount
    QLineEdit *Edit3 = nullptr; // received / paid now
    QLineEdit *Edit4 = nullptr; // left outstanding (hidden)
    QComboBox *DBLookupComboBox1 = nullptr; // account
    QComboBox *DBLookupComboBox4 = nullptr; // payee / payer
    QLineEdit *Edit5;       // remark
    QCheckBox *CheckBox1;   // 连续新增
    QCheckBox *CheckBox2;   // 预存
    QCheckBox *CheckBox3;   // 打印小票
    EntryGrid *StringGrid1;
    const std::vector<EntryGrid *> &grids() const { return grids_; }
    QMenu *gridMenu;
    QPushButton *BitBtn1, *BitBtn2;
    // What the window tells besides its message boxes (an amount the totals replaced).
    QLabel *statusLine;

signals:
    // A document was saved (a new one, or a stored one saved again): the lists that show
    // documents of the kind refresh on it.
    void documentSaved(const QString &number, bool edited);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void wirePartnerBlock();
    void wireKeyboardPath();
    // Ctrl+Tab: from a grid to the next grid or the fields below; from anywhere else to the grid.
    void switchGridFocus();
    QWidget *firstFieldBelow() const;
    // The received or paid amount: typed by the user, or replaced by a recalculation he has
    // not looked at since.
    void amountTyped();
    void amountSeen();
    void showAmountReplaced(const QString &typed, const QString &total);
    bool confirmReplacedAmount();
    // The text of every line, to tell typed lines from those last saved or loaded.
    QString linesSnapshot() const;
    void fillLine(int line, const GoodsPick &goods, bool withRemark);
    void onGridEnter();
    void updateOutstanding();
    void loadStored();
    std::vector<TradeLine> gridLines(const EntryGrid *grid) const;
    void saveStock();

    AppContext &ctx_;
    const DocKindDef &d_;
    const EntryForm &f_;
    LineColumns columns_;
    class PartnerBlock *partnerBlock_ = nullptr;
    class WarehouseBlock *warehouseBlock_ = nullptr;
    class TotalsBlock *totalsBlock_ = nullptr;
    std::vector<EntryGrid *> grids_;
    EntryGrid *activeGrid_ = nullptr; // the grid a search, a line key or a quick add acts on
    QuickAdd quickAdd_;
    QString myNum_;
    QString lastSaved_;
    bool amountTyped_ = false;
    std::optional<QString> replacedAmount_; // the typed amount a recalculation replaced
    QString cleanLines_;
};

} // namespace qv
