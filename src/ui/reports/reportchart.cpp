/*
 * A chart view that draws named series of numbers over a list of category labels, either as lines
 * or as grouped bars. show clears everything and then picks the x axis. It uses a date-time axis
 * when drawing lines and every label parses as a day, month or year key, and a category axis
 * otherwise. The y axis always includes zero. seriesCount and pointCount read back what is drawn,
 * counting each bar set as one series.
 */
#include "reports/reportchart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QDateTimeAxis>
#include <QTimeZone>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>

namespace qv {

ReportChart::ReportChart(QWidget *parent) : QChartView(new QChart, parent)
{
    setRenderHint(QPainter::Antialiasing);
    setMinimumHeight(200);
    chart()->legend()->setAlignment(Qt::AlignRight);
}

void ReportChart::clear()
{
    chart()->removeAllSeries();
    // An axis removed from the chart is no longer owned by it, so it is deleted here to keep
    // repeated calls to show from piling up axes.
    for (QAbstractAxis *axis : chart()->axes())
        chart()->removeAxis(axis), delete axis;
    categories_.clear();
}

void ReportChart::showLines(const QStringList &categories, const Series &series) { show(categories, series, false); }

void ReportChart::showBars(const QStringList &categories, const Series &series) { show(categories, series, true); }

namespace {

// A period key as the moment its period starts: "2024-03-15", "2024-03" or "2024".
QDateTime periodStart(const QString &key)
{
    // Keys are told apart only by length: 10 for a day, 7 for a month, 4 for a year; any other
    // length or a failed parse gives an invalid QDateTime, and UTC keeps the points free of local
    // time-zone shifts.
    const QDate d = key.size() == 10 ? QDate::fromString(key, QStringLiteral("yyyy-MM-dd"))
                    : key.size() == 7 ? QDate::fromString(key + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"))
                    : key.size() == 4 ? QDate::fromString(key + QStringLiteral("-01-01"), QStringLiteral("yyyy-MM-dd"))
                                      : QDate();
    return d.isValid() ? d.startOfDay(Qt::UTC) : QDateTime();
}

} // namespace

void ReportChart::show(const QStringList &categories, const Series &series, bool bars)
{
    clear();
    categories_ = categories;
    // Periods lie along a time axis (a year of days stays readable); groups, and periods that
    // are no dates, each get their own place.
    std::vector<QDateTime> times;
    for (const QString &c : categories)
        if (const QDateTime t = periodStart(c); t.isValid())
            times.push_back(t);
    // Bars always use categories; lines use time only when every label parsed, so a single
    // unparseable label makes the whole chart fall back to categories.
    const bool timeline = !bars && times.size() == size_t(categories.size()) && !times.empty();
    QAbstractAxis *x = nullptr;
    if (timeline) {
        auto *axis = new QDateTimeAxis;
        // The first label's length decides the date format for the whole axis.
        const int keyLength = int(categories.first().size());
        axis->setFormat(keyLength == 10 ? QStringLiteral("MM-dd") : keyLength == 7 ? QStringLiteral("yyyy-MM")
                                                                                     : QStringLiteral("yyyy"));
        // At most 12 ticks are used; a single point gets 2 ticks so the axis still has two ends.
        axis->setTickCount(int(std::min<size_t>(times.size(), 12)) + (times.size() == 1 ? 1 : 0));
        const auto [low, high] = std::minmax_element(times.begin(), times.end());
        // When all points share one time, low equals high, and the range is widened by a day so
        // that it is not empty.
        axis->setRange(*low, *high == *low ? low->addDays(1) : *high);
        x = axis;
    } else {
        auto *axis = new QBarCategoryAxis;
        axis->append(categories);
        x = axis;
    }
    auto *y = new QValueAxis;
    chart()->addAxis(x, Qt::AlignBottom);
    chart()->addAxis(y, Qt::AlignLeft);
    // Starting both bounds at 0 keeps zero inside the y range; for example, values from 50 to 80
    // give 0 to 84.
    double low = 0, high = 0;
    QBarSeries *barSeries = bars ? new QBarSeries : nullptr;
    for (const auto &[name, values] : series) {
        for (double v : values)
            low = std::min(low, v), high = std::max(high, v);
        if (bars) {
            auto *set = new QBarSet(name);
            for (double v : values)
                *set << v;
            barSeries->append(set);
        } else {
            auto *line = new QLineSeries;
            line->setName(name);
            for (size_t i = 0; i < values.size(); ++i)
                line->append(timeline ? double(times[i].toMSecsSinceEpoch()) : double(i), values[i]);
            chart()->addSeries(line);
            line->attachAxis(x);
            line->attachAxis(y);
        }
    }
    if (barSeries) {
        chart()->addSeries(barSeries);
        barSeries->attachAxis(x);
        barSeries->attachAxis(y);
    }
    // An all-zero or empty chart gets 0 to 1 so the axis has some height; otherwise 5 % of
    // headroom is added above the peak.
    y->setRange(low, high > low ? high * 1.05 : low + 1);
    y->setLabelFormat(QStringLiteral("%.0f"));
}

int ReportChart::seriesCount() const
{
    int n = 0;
    for (QAbstractSeries *s : chart()->series())
        n += s->type() == QAbstractSeries::SeriesTypeBar ? int(static_cast<QBarSeries *>(s)->count()) : 1;
    return n;
}

int ReportChart::pointCount(int series) const
{
    int n = 0;
    for (QAbstractSeries *s : chart()->series()) {
        if (s->type() == QAbstractSeries::SeriesTypeBar) {
            const auto sets = static_cast<QBarSeries *>(s)->barSets();
            // series - n is the index within this bar series; if it lies past its sets, n moves on
            // by their number.
            if (series - n < sets.size())
                return int(sets[series - n]->count());
            n += int(sets.size());
        } else if (n++ == series) {
            return int(static_cast<QLineSeries *>(s)->count());
        }
    }
    // 0 for an index beyond all series.
    return 0;
}

} // namespace qv
