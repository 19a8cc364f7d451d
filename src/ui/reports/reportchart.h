#pragma once

#include <QChartView>
#include <QStringList>
#include <utility>
#include <vector>

namespace qv {

// The picture under a report's grid: one line per series over the categories (periods), or bars
// for a few groups. It follows the rows the grid shows; it is neither printed nor exported.
class ReportChart : public QChartView {
    Q_OBJECT
public:
    explicit ReportChart(QWidget *parent = nullptr);

    using Series = std::vector<std::pair<QString, std::vector<double>>>;
    void showLines(const QStringList &categories, const Series &series);
    void showBars(const QStringList &categories, const Series &series);
    void clear();

    // What is drawn: the points of each series, the categories along the bottom.
    int seriesCount() const;
    int pointCount(int series) const;
    QStringList categories() const { return categories_; }

private:
    void show(const QStringList &categories, const Series &series, bool bars);
    QStringList categories_;
};

} // namespace qv
