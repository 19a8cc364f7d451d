#pragma once

#include "reports/periodreport.h"
#include "widgets/listwindow.h"

class QProgressBar;

namespace qv {

class ReportChart;

// The daily, monthly and yearly reports: one window, a member per period. "统计" computes
// the report into UBB, with the progress bar under the filter block, and shows it newest
// first with a chart of sales, purchases and receipts per period under the grid.
class PeriodReportWindow : public ListWindow {
    Q_OBJECT
public:
    PeriodReportWindow(AppContext &context, ReportPeriod period, QWidget *parent = nullptr);

    // "统计" and "Excel".
    void BitBtn1Click();
    void exportReport();

    QDateEdit *fromDate, *toDate;
    QComboBox *warehouseBox, *handlerBox, *userBox, *accountBox;
    QProgressBar *progressBar;
    ReportChart *chart;

protected:
    RowSet fetch(const Condition &where) override;
    void arrangeColumns() override;
    void afterLoad() override;
    QString statusText() const override { return QString(); }

private:
    ReportPeriod period_;
    ListDef def_;
    bool running_ = false;
};

} // namespace qv
