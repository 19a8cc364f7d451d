#pragma once

#include "common/result.h"
#include "lists/listdef.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace qv {

class Database;

// The daily, monthly and yearly reports (TfrmBB_D, TfrmBB_M, TfrmBB_Y): per period, the totals
// of every kind of document, written to the work table UBB and shown from it. One
// computation and one window; the members differ in the period alone.
enum class ReportPeriod { Day, Month, Year };

struct PeriodReportForm {
    ReportPeriod period;
    QString windowClass;  // "TfrmBB_D"
    QString caption;      // "日报表"
    QString exportSuffix; // "日报表"
    QString dateHeading;  // the sheet's second column: "日期", "月份", "年份"
    bool dateAsText = false;
};
const PeriodReportForm &periodReportForm(ReportPeriod period);

// The from and to dates a window starts with, from the business date.
std::pair<QDate, QDate> initialReportDates(ReportPeriod period, const QDate &workDate);

// The periods from the from date's period to the to date's, both included, oldest first:
// "yyyy-MM-dd", "yyyy-MM" or "yyyy". Calendar steps: 31 January to 1 March is January,
// February and March.
QStringList reportPeriods(ReportPeriod period, const QDate &from, const QDate &to);

// The drop-downs of the filter block; an unset one is not ticked. Each applies only to the
// sources that carry its column: the warehouse not to receipts and payments, the account not
// to losses and surpluses.
struct ReportFilters {
    std::optional<QString> warehouse, handler, user, account;
};

// The UBB columns after theDate, in their order: CG1..CG5, CT1..CT5, FK1, FK2, XS1..XS5,
// XT1..XT5, SK1, SK2, BS1..BS3, BY1..BY3. Money columns hold ten-thousandths, counts whole numbers.
constexpr int ReportValues = 30;
QStringList reportColumnNames();
struct ReportRow {
    QString period;
    std::array<qint64, ReportValues> values{};
    bool operator==(const ReportRow &) const = default;
};

// Told how many periods are done of how many; the window shows it and keeps painting.
using ReportProgress = std::function<void(int done, int total)>;

// The totals of every period: each source read once for the whole range, grouped by period,
// live documents only (and no held "预存" purchases and sales). Periods without documents are
// rows of zeros.
std::vector<ReportRow> computePeriodReport(Database &db, ReportPeriod period, const QDate &from, const QDate &to,
                                           const ReportFilters &filters, const ReportProgress &progress = {});
// The same computed period by period, eight queries each: the plain reading of the report,
// kept as what the grouped computation must always equal.
std::vector<ReportRow> computePeriodReportByPeriod(Database &db, ReportPeriod period, const QDate &from,
                                                   const QDate &to, const ReportFilters &filters);

// "统计": refuses a from date after the to date ("营业日期 选择错误，请重新选择！", nothing
// touched); else computes and replaces the content of UBB in one transaction, so a failure
// leaves the last complete report. Returns the number of periods written.
Result<int> runPeriodReport(Database &db, ReportPeriod period, const QDate &from, const QDate &to,
                            const ReportFilters &filters, const ReportProgress &progress = {});

// myRef: UBB newest period first, with its export layout.
ListDef periodReportListDef(ReportPeriod period);

} // namespace qv
