#pragma once

#include "widgets/listwindow.h"

namespace qv {

class RowSetView;

// "库存盘点记录": the kept count sheets, newest first (a loss or surplus deleted since is said in
// 单据状态), with the counted lines of the selected sheet below: book, counted, difference.
class StockCountsWindow : public ListWindow {
    Q_OBJECT
public:
    explicit StockCountsWindow(AppContext &context, QWidget *parent = nullptr);

    // The lines of the selected sheet.
    void showLines();

    RowSetView *linesGrid;

protected:
    void afterLoad() override;
};

} // namespace qv
