/*
 * Computes purchase or sales statistics totalled by a chosen grouping item, listed in a grid with
 * a bar chart below it. The constructor turns each filter of the form's list definition into a
 * period, choice or text filter, then adds the grouping combo, whose condition is always empty.
 * fetch resolves the grouping from the combo's text and remembers its name. afterLoad charts the
 * largest groups of the rows shown. exportResult heads the export with that remembered name, so
 * the heading matches the rows even if the combo has changed since.
 */
#include "reports/statisticswindow.h"

#include "reports/reportcaptions.h"
#include "reports/reportchart.h"
#include "widgets/appcontext.h"
#include "widgets/exportseam.h"
#include "widgets/rowsetview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <algorithm>
#include <numeric>

namespace qv {

StatisticsWindow::StatisticsWindow(AppContext &context, DocKind kind, QWidget *parent)
    : ListWindow(context, statisticsForm(kind).windowClass, statisticsForm(kind).caption, parent),
      form_(statisticsForm(kind))
{
    // Each filter's clause takes a FilterValue; the lambdas below adapt what the widget yields, a
    // text or a date range, into one.
    for (const ListFilter &f : statisticsListDef(form_).filters) {
        const auto clause = f.clause;
        // Shared by choice and text filters, which both hand over a string.
        const auto text = [clause](const QString &t) { return clause(FilterValue(t)); };
        switch (f.kind) {
        case ListFilter::Kind::Period:
            addPeriodFilter(f.caption, [clause](const QDate &from, const QDate &to) { return clause(FilterValue(from, to)); });
            break;
        case ListFilter::Kind::Choice:
            addChoiceFilter(f.caption, f.choices(*context.db), text);
            break;
        // Any kind other than Period or Choice gets a free text box.
        default:
            addTextFilter(f.caption, text);
            break;
        }
    }
    // The grouping item: always applied, whatever its box says; any text may be typed.
    groupingBox = addChoiceFilter(QStringLiteral("统计的项"), statisticsGroupings(form_),
                                  [](const QString &) { return Condition(); });
    groupingBox->setEditable(true);
    // The first grouping is selected, so the first 统计 runs with a grouping even if the user
    // touches nothing.
    groupingBox->setCurrentIndex(0);
    filterBox(QStringLiteral("统计的项"))->setChecked(true);

    chart = new ReportChart(this);
    addBelowList(chart, 0);
    chart->setMinimumHeight(220);

    setReportCaptions(this, QStringLiteral("统计条件"));
    queryButton->setText(QStringLiteral("统计"));
    connect(excelButton, &QPushButton::clicked, this, [this] { exportResult(); });
}

RowSet StatisticsWindow::fetch(const Condition &where)
{
    // Resolved at fetch time from the combo's text, so a typed text goes to statisticsGrouping
    // just as a picked one does.
    const StatisticsGrouping grouping = statisticsGrouping(form_, groupingBox->currentText());
    RowSet rows = statisticsRows(*context().db, form_, grouping, where);
    // Set only after statisticsRows has returned the rows it names.
    lastGrouping_ = grouping.name;
    return rows;
}

void StatisticsWindow::arrangeColumns()
{
    setColumnWidth(QStringLiteral("qty"), 80);
    setColumnWidth(QStringLiteral("amount"), 80);
    setColumnWidth(QStringLiteral("item"), 200);
}

void StatisticsWindow::afterLoad()
{
    const RowSet &shown = grid->rows();
    // Sorts row indices, not rows: order starts as 0..n-1, and stable_sort keeps grid order among
    // equal amounts. For example, amounts 5, 9, 5 give order 1, 0, 2.
    std::vector<int> order(size_t(shown.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return shown.money(a, QStringLiteral("amount")) > shown.money(b, QStringLiteral("amount"));
    });
    // Keeps at most ChartGroups (10) groups; with 25 rows, only the ten largest amounts become
    // bars.
    if (order.size() > size_t(ChartGroups))
        order.resize(ChartGroups);
    QStringList groups;
    // Amounts only: quantities of different goods do not add up to one scale beside them.
    ReportChart::Series series{{QStringLiteral("金额"), {}}};
    for (int row : order) {
        // The first column's text labels each bar.
        groups << shown.text(row, 0);
        series[0].second.push_back(shown.money(row, QStringLiteral("amount")).toDouble());
    }
    chart->showBars(groups, series);
}

void StatisticsWindow::exportResult()
{
    // Only after a query has run, and only if the session allows export.
    if (!hasQueried() || !context().session.mayExport())
        return;
    const ExportLayout layout = statisticsExport(form_, lastGrouping_);
    exporting().exportList(this, {context().session.options.StoreName + layout.titleSuffix, layout, rows(), {}, {}, {}});
}

} // namespace qv
