#pragma once

#include "documents/dockinds.h"
#include "widgets/listwindow.h"

#include <vector>

namespace qv {

class RowSetView;

// The management list of a stock document kind (TfrmDB_M, TfrmBS_M, TfrmBY_M, TfrmCZ_M): the
// documents by the filters, the lines of the selected one below (an assembly's goods in and
// goods out side by side), and the pop-up items: print the form, delete with reversal.
class StockManagementWindow : public ListWindow {
    Q_OBJECT
public:
    StockManagementWindow(AppContext &context, DocKind kind, QWidget *parent = nullptr);

    DocKind kind() const { return kind_; }
    // The lines of the selected document (myList; myList_I and myList_O for an assembly).
    void myList();
    // "打印商品调拨单 &P" and its siblings
    void P1Click();
    // "删除 &D"
    void D1Click();

    // The lower grids: the lines, or an assembly's goods in then goods out.
    std::vector<RowSetView *> linesGrids;

protected:
    void afterLoad() override;

private:
    DocKind kind_;
};

} // namespace qv
