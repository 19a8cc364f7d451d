#pragma once

#include "widgets/listwindow.h"

namespace qv {

// "商品管理": the goods list with its filter block and the actions on one goods item.
class TfrmShop_M : public ListWindow {
    Q_OBJECT
public:
    explicit TfrmShop_M(AppContext &context, QWidget *parent = nullptr);

    // "查询", also run by the purchase-price box.
    void runQuery() { query(); }

    // Context-menu actions on the selected goods.
    void setState(bool enabled);
    void modify();
    void editPinyin();
    void deleteSelected();
    // "查看流动记录 &L": the goods' movements in every warehouse.
    void showMovements();

    QComboBox *categoryFilter;
    QLineEdit *nameFilter, *numberFilter, *modelFilter, *unitFilter, *remarkFilter;
    QCheckBox *hidePurchasePriceBox;
    QPushButton *barcodeButton;
};

} // namespace qv
