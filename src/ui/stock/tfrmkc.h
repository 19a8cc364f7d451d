#pragma once

#include "stock/stockquery.h"
#include "widgets/listwindow.h"

class QPushButton;
class QRadioButton;

namespace qv {

// The stock query "商品库存查询": stock rows by the filters and the stock state, with their
// value and totals; corrections of a row's quantity and cost, its removal. Opened by the
// start-up alert on the rows outside their limits.
class TfrmKC : public ListWindow {
    Q_OBJECT
public:
    explicit TfrmKC(AppContext &context, QWidget *parent = nullptr);

    // The radio buttons "全部", "负库存", "零库存", "正库存", "未销售"; each runs the query.
    QRadioButton *stateButton(StockState state) const { return states_[int(state)]; }
    StockState state() const;

    // "修改库存数量 &M", "修改成本单价 &P", "删除 &D"
    void M1Click();
    void P1Click();
    void D1Click();
    // "查看流动记录 &V": the movements of the row's goods in the row's warehouse.
    void V1Click();

    QPushButton *countButton, *countsButton; // "库存盘点", "盘点记录"

private:
    QRadioButton *states_[5] = {};
};

} // namespace qv
