#pragma once

#include "reports/statistics.h"
#include "widgets/listwindow.h"

namespace qv {

class ReportChart;

// The purchase and sales statistics: one window, a member per trade document kind. "统计"
// totals the lines by the grouping item chosen; "Excel" exports the result headed by the
// grouping item of that computation; a bar chart shows the largest groups.
class StatisticsWindow : public ListWindow {
    Q_OBJECT
public:
    StatisticsWindow(AppContext &context, DocKind kind, QWidget *parent = nullptr);

    void exportResult();
    // The grouping item of the last computation.
    const QString &lastGrouping() const { return lastGrouping_; }

    QComboBox *groupingBox; // "统计的项"
    ReportChart *chart;

    // How many groups the chart shows, the largest amounts first.
    static constexpr int ChartGroups = 10;

protected:
    RowSet fetch(const Condition &where) override;
    void arrangeColumns() override;
    void afterLoad() override;

private:
    const StatisticsForm &form_;
    QString lastGrouping_;
};

} // namespace qv
