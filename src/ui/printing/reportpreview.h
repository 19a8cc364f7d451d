#pragma once

#include "printing/reportrenderer.h"

#include <QPrintPreviewDialog>

class QAction;
class QLineEdit;

namespace qv {

// The preview of one report: print, zoom (at 100 % to start with), page navigation and page
// setup from the toolkit's preview, plus "导出PDF", which writes the same pages to a file the
// user picks, and "查找", which turns to the next page holding a text.
class ReportPreview : public QPrintPreviewDialog {
    Q_OBJECT
public:
    // `fileStem` names the PDF the export proposes ("XS240315-0001 销售出库单").
    ReportPreview(const ReportTemplate &t, ReportData data, const QString &fileStem, QWidget *parent = nullptr);

    // Writes the report to a PDF file; false (and the reason shown) when it cannot be written.
    bool exportPdf(const QString &path);
    QAction *exportAction() const { return exportAction_; }
    // The file "导出PDF" proposes.
    QString proposedPdf() const;
    // Pages of the last painting of the preview.
    int pageCount() const { return pages_; }

    // "查找": the field, and the search for its text from the page after the current one on
    // (round to the first); the page found becomes current. A text on no page is told.
    QLineEdit *findField() const { return findField_; }
    QAction *findAction() const { return findAction_; }
    bool findNext();
    int currentPage() const;

private:
    void paint(QPrinter *printer);
    void askExport();

    const ReportTemplate &template_;
    ReportData data_;
    QString fileStem_;
    QAction *exportAction_ = nullptr;
    QAction *findAction_ = nullptr;
    QLineEdit *findField_ = nullptr;
    int pages_ = 0;
    std::vector<QString> pageTexts_;
};

} // namespace qv
