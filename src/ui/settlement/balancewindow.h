#pragma once

#include "settlement/balances.h"
#include "widgets/listwindow.h"

namespace qv {

class StatementWindow;

// The receivables or payables query (TfrmUnits_YS "应收查询", TfrmUnits_YF "应付查询"): the
// list of its descriptor; "收款录入" / "付款录入" opens a receipt or payment for the row's
// partner with its whole balance and queries again after the save; "对账单" shows the row's
// partner's statement.
class BalanceWindow : public ListWindow {
    Q_OBJECT
public:
    BalanceWindow(AppContext &context, BalanceSide side, QWidget *parent = nullptr);
    BalanceSide side() const { return side_; }

    void N1Click();
    StatementWindow *showStatement();

private:
    BalanceSide side_;
};

} // namespace qv
