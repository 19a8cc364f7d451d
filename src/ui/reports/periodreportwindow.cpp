/*
 * One window class serves the daily, monthly and yearly reports, chosen by the ReportPeriod passed
 * in. The filter block holds the date range and four optional choices. BitBtn1Click turns the
 * checked choices into ReportFilters and runs runPeriodReport with a progress callback. Only on
 * success does it call query to reload the list. The overrides read the computed rows through
 * def_, set the columns from it and redraw the chart from the rows shown.
 */
#include "reports/periodreportwindow.h"

#include "app/login.h"
#include "reports/reportcaptions.h"
#include "reports/reportchart.h"
#include "services/numbering.h"
#include "widgets/appcontext.h"
#include "widgets/exportseam.h"
#include "widgets/guarded.h"
#include "widgets/listgrid.h"
#include "widgets/rowsetview.h"
#include "widgets/showrefusal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QProgressBar>
#include <QPushButton>
#include <map>

namespace qv {

PeriodReportWindow::PeriodReportWindow(AppContext &context, ReportPeriod period, QWidget *parent)
    : ListWindow(context, periodReportForm(period).windowClass, periodReportForm(period).caption, parent),
      period_(period), def_(periodReportListDef(period))
{
    // The boxes only say which filters the computation applies; the dates apply always.
    const auto none = [](const QString &) { return Condition(); };
    // The condition builders all return empty conditions, so the list's own query is never
    // narrowed by these filters; their values reach runPeriodReport instead.
    std::tie(fromDate, toDate) =
        addPeriodFilter(QStringLiteral("营业日期"), [](const QDate &, const QDate &) { return Condition(); });
    Database &db = *context.db;
    warehouseBox = addChoiceFilter(QStringLiteral("仓库名称"), DBComWare(db), none);
    handlerBox = addChoiceFilter(QStringLiteral("经  手  人"), DBComStaff(db), none);
    userBox = addChoiceFilter(QStringLiteral("录  入  人"), DBComUser(db), none);
    accountBox = addChoiceFilter(QStringLiteral("收付款方式"), DBComAccount(db), none);
    // WorkDate is parsed as yyyy-MM-dd; when it is empty or malformed, today's date picks the
    // initial range.
    const QDate work = QDate::fromString(context.session.WorkDate, QStringLiteral("yyyy-MM-dd"));
    const auto [from, to] = initialReportDates(period, work.isValid() ? work : QDate::currentDate());
    fromDate->setDate(from);
    toDate->setDate(to);
    filterBox(QStringLiteral("营业日期"))->setChecked(true);

    progressBar = new QProgressBar(this);
    // A range of 0 to 1 at value 0 shows an empty bar before the first run.
    progressBar->setRange(0, 1);
    progressBar->setValue(0);
    addFilterWidget(progressBar);

    chart = new ReportChart(this);
    addBelowList(chart, 0);
    chart->setMinimumHeight(220);

    setReportCaptions(this);
    queryButton->setText(QStringLiteral("统计"));
    // Every connection from the button to this window is removed, so a click computes first and
    // query runs only afterwards, on success.
    disconnect(queryButton, nullptr, this, nullptr);
    connect(queryButton, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(excelButton, &QPushButton::clicked, this, [this] { exportReport(); });
}

void PeriodReportWindow::BitBtn1Click()
{
    // running_ keeps a second computation from starting while one is under way.
    if (running_)
        return;
    // An unchecked box gives nullopt, meaning no restriction on that field; a checked one passes
    // the text shown.
    const auto chosen = [this](const QString &caption, QComboBox *box) -> std::optional<QString> {
        if (!filterBox(caption)->isChecked())
            return std::nullopt;
        return box->currentText();
    };
    const ReportFilters filters{chosen(QStringLiteral("仓库名称"), warehouseBox),
                                chosen(QStringLiteral("经  手  人"), handlerBox),
                                chosen(QStringLiteral("录  入  人"), userBox),
                                chosen(QStringLiteral("收付款方式"), accountBox)};
    running_ = true;
    queryButton->setEnabled(false);
    // A long range reports how far it has got and keeps the window painted; input waits
    // until the report is written.
    const ReportProgress progress = [this](int done, int total) {
        // Taking the max with 1 keeps the range from being 0 to 0 when total is 0, which would
        // switch the bar to its busy indicator.
        progressBar->setRange(0, std::max(total, 1));
        progressBar->setValue(done);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    bool computed = false;
    guarded(this, [&] {
        const Result<int> written =
            runPeriodReport(*context().db, period_, fromDate->date(), toDate->date(), filters, progress);
        if (!written) {
            showRefusal(this, written.refusal());
            fromDate->setFocus();
            return;
        }
        // On success the bar is shown full; for example, 0 rows written still shows 1 of 1.
        progressBar->setRange(0, std::max(*written, 1));
        progressBar->setValue(std::max(*written, 1));
        computed = true;
    });
    // These resets run after guarded returns, whatever happened inside it, so the button always
    // comes back.
    running_ = false;
    queryButton->setEnabled(true);
    if (computed)
        query();
}

void PeriodReportWindow::exportReport()
{
    // Export needs a finished query and the export right; otherwise it does nothing, silently.
    if (!hasQueried() || !context().session.mayExport())
        return;
    const ExportLayout &layout = *def_.exportLayout;
    // The title is the store name followed by the layout's suffix.
    exporting().exportList(this, {context().session.options.StoreName + layout.titleSuffix, layout, rows(), {}, {}, {}});
}

// The condition is ignored; the rows are whatever the last computation wrote, read through def_.
RowSet PeriodReportWindow::fetch(const Condition &) { return runList(*context().db, def_).rows; }

void PeriodReportWindow::arrangeColumns() { applyListColumns(grid, def_); }

void PeriodReportWindow::afterLoad()
{
    // Oldest period on the left, one point per row of the grid.
    const RowSet &shown = grid->rows();
    // std::map orders the rows by the first column's text, so yyyy-MM-dd style keys come out
    // oldest first whatever the grid's order; for a duplicate key, the last row wins.
    std::map<QString, int> byPeriod;
    for (int i = 0; i < shown.size(); ++i)
        byPeriod[shown.text(i, 0)] = i;
    QStringList periods;
    ReportChart::Series series{{QStringLiteral("销售合计"), {}}, {QStringLiteral("采购合计"), {}}, {QStringLiteral("收款金额"), {}}};
    // These field names line up with the three series by position.
    const char *fields[] = {"XS1", "CG1", "SK1"};
    for (const auto &[period, row] : byPeriod) {
        periods << period;
        for (int s = 0; s < 3; ++s)
            series[size_t(s)].second.push_back(shown.money(row, QString::fromLatin1(fields[s])).toDouble());
    }
    chart->showLines(periods, series);
}

} // namespace qv
