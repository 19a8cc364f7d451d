#pragma once

#include "settlement/balances.h"
#include "widgets/listwindow.h"

namespace qv {

// One partner's statement (TfrmUnits_DZ), a window of its own beside the balance query that
// opened it: the period "日期" starts ticked at the current month, "查询" reruns it, "Excel"
// exports it, "打印" prints it as it exports.
class StatementWindow : public ListWindow {
    Q_OBJECT
public:
    StatementWindow(AppContext &context, BalanceSide side, int partnerId, const QString &partnerName,
                    QWidget *parent = nullptr);
    const int partnerId;
    QPushButton *printButton;

    // The rows as listed, with the period of the last query and the closing balance.
    std::optional<ExportJob> listJob() override;

private:
    std::optional<std::pair<QDate, QDate>> period_;
};

} // namespace qv
