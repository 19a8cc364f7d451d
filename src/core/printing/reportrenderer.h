#pragma once

#include "db/rowset.h"
#include "printing/reporttemplate.h"

#include <QPainter>
#include <QString>
#include <map>
#include <vector>

class QPagedPaintDevice;

namespace qv {

// The data a template is laid out over: the named data sets ("store", "title", "header",
// "lines", "goods" …) and the print date and time, which templates reach as [print.time].
struct ReportData {
    std::map<QString, RowSet> sets;
    QString printTime; // "yyyy-MM-dd hh:mm:ss"
};

// Lays templates out page by page onto a paged device (PDF writer, printer). Several reports
// may follow one another on the same device (one print job); each starts on a new page.
// The caller sets the device's page (preparePage) before the first report; the template
// places its own margins.
class ReportRenderer {
public:
    explicit ReportRenderer(QPagedPaintDevice &device);
    ~ReportRenderer();
    ReportRenderer(const ReportRenderer &) = delete;
    ReportRenderer &operator=(const ReportRenderer &) = delete;

    // Appends the pages of one report; returns how many it made.
    int render(const ReportTemplate &t, const ReportData &data);
    int pages() const { return pages_; }
    // The texts printed on each page, one per line in the order they were printed (what a
    // preview searches).
    const std::vector<QString> &pageTexts() const { return pageTexts_; }
    // Ends painting (the PDF is complete once this ran or the renderer is gone).
    void finish();

    // Sets the page size of the device to the template's, without margins: the template
    // places its own. Call before the first page is painted.
    static void preparePage(QPagedPaintDevice &device, const ReportTemplate &t);

private:
    struct Layout;
    void startPage(Layout &l);
    void drawBand(Layout &l, const ReportBand &band, int row, double y);
    void drawObject(Layout &l, const ReportObject &o, const QRectF &box, int row, const QString &bandSet);

    QPagedPaintDevice &device_;
    QPainter painter_;
    double unit_ = 1; // device units per millimetre
    int pages_ = 0;
    bool begun_ = false;
    std::vector<QString> pageTexts_;
};

// Renders one report into a PDF file; the number of pages, 0 when the file cannot be written.
int renderReportToPdf(const ReportTemplate &t, const ReportData &data, const QString &path);

} // namespace qv
