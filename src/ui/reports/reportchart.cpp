#include "reports/reportchart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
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
    for (QAbstractAxis *axis : chart()->axes())
        chart()->removeAxis(axis), delete axis;
    categories_.clear();
}

void ReportChart::showLines(const QStringList &categories, const Series &series) { show(categories, series, false); }

void ReportChart::showBars(const QStringList &categories, const Series &series) { show(categories, series, true); }

void ReportChart::show(const QStringList &categories, const Series &series, bool bars)
{
    clear();
    categories_ = categories;
    auto *x = new QBarCategoryAxis;
    // A long range names every so many periods only, or the labels run into each other; days
    // are named by month and day.
    const int every = std::max<qsizetype>(1, categories.size() / 12);
    QStringList labels;
    for (int i = 0; i < categories.size(); ++i) {
        const QString &c = categories[i];
        const QString shown = c.size() == 10 && c[4] == u'-' && c[7] == u'-' ? c.mid(5) : c;
        // Category names must differ: the unnamed ones are told apart by their length.
        labels << (i % every == 0 ? shown : QString(i + 1, u' '));
    }
    x->append(labels);
    auto *y = new QValueAxis;
    chart()->addAxis(x, Qt::AlignBottom);
    chart()->addAxis(y, Qt::AlignLeft);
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
                line->append(double(i), values[i]);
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
            if (series - n < sets.size())
                return int(sets[series - n]->count());
            n += int(sets.size());
        } else if (n++ == series) {
            return int(static_cast<QLineSeries *>(s)->count());
        }
    }
    return 0;
}

} // namespace qv
