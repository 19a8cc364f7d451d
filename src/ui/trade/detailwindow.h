#pragma once

#include "documents/dockinds.h"
#include "widgets/listwindow.h"

namespace qv {

// The detail query of a trade document kind (TfrmXS_MX and its siblings): the list window
// over the kind's descriptor; the sales member edits a line's unit cost from it.
class DetailWindow : public ListWindow {
    Q_OBJECT
public:
    DetailWindow(AppContext &context, DocKind kind, QWidget *parent = nullptr);

    // "统计 &T": the customers × goods workbook of the current condition.
    void T1Click();
    // "修改成本 &M"
    void M1Click();
};

} // namespace qv
