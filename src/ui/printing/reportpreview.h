#pragma once

#include "printing/reportrenderer.h"

#include <QPrintPreviewDialog>

class QAction;

namespace qv {

// The preview of one report: print, zoom (at 100 % to start with), page navigation and page
// setup from the toolkit's preview, plus "导出PDF", which writes the same pages to a file the
// user picks.
class ReportPreview : public QPrintPreviewDialog {
    Q_OBJECT
public:
    // `fileStem` names the PDF the export proposes ("XS240315-0001").
    ReportPreview(const ReportTemplate &t, ReportData data, const QString &fileStem, QWidget *parent = nullptr);

    // Writes the report to a PDF file; false (and the reason shown) when it cannot be written.
    bool exportPdf(const QString &path);
    QAction *exportAction() const { return exportAction_; }
    // Pages of the last painting of the preview.
    int pageCount() const { return pages_; }

private:
    void paint(QPrinter *printer);
    void askExport();

    const ReportTemplate &template_;
    ReportData data_;
    QString fileStem_;
    QAction *exportAction_ = nullptr;
    int pages_ = 0;
};

} // namespace qv
