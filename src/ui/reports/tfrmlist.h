#pragma once

#include "widgets/listwindow.h"

namespace qv {

// "资金流动日志": the money flow log with its filters and, on the status line, the count, the
// income and expense of the rows listed and their balance.
class TfrmList : public ListWindow {
    Q_OBJECT
public:
    explicit TfrmList(AppContext &context, QWidget *parent = nullptr);

protected:
    QString statusText() const override;
};

} // namespace qv
