#pragma once

#include "documents/dockinds.h"
#include "widgets/listwindow.h"

namespace qv {

// The management list of receipts or payments (TfrmSK_M1 "收款管理", TfrmFK_M1 "付款管理"):
// the list of its descriptor, reprint, and delete with the reversal.
class MoneyListWindow : public ListWindow {
    Q_OBJECT
public:
    MoneyListWindow(AppContext &context, DocKind kind, QWidget *parent = nullptr);
    DocKind kind() const { return kind_; }

    void P1Click(); // reprint
    void D1Click(); // delete

private:
    DocKind kind_;
};

} // namespace qv
