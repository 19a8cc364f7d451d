/*
 * A print preview for one rendered report that adds PDF export and a page search to the toolkit's
 * preview toolbar. Each time the preview repaints, paint renders the template with its data
 * through ReportRenderer and keeps both the page count and one text per page. findNext searches
 * those texts, so until the first painting every search reports nothing found. Export renders the
 * report again into the chosen file rather than reusing the preview's pages.
 */
#include "printing/reportpreview.h"

#include "widgets/filedialogs.h"
#include "widgets/messages.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

namespace qv {

ReportPreview::ReportPreview(const ReportTemplate &t, ReportData data, const QString &fileStem, QWidget *parent)
    : QPrintPreviewDialog(parent), template_(t), data_(std::move(data)), fileStem_(fileStem)
{
    setWindowTitle(QStringLiteral("打印预览"));
    setObjectName(fileStem); // which document a preview shows, for whoever looks for it
    // The page is the template's, margins and all: the template places everything itself.
    printer()->setFullPage(true);
    ReportRenderer::preparePage(*printer(), t);
    connect(this, &QPrintPreviewDialog::paintRequested, this, &ReportPreview::paint);
    // Both lookups depend on the dialog's own preview widget and toolbar; when either one is not
    // found, the zoom or the added controls are simply left out.
    if (auto *view = findChild<QPrintPreviewWidget *>()) {
        view->setZoomMode(QPrintPreviewWidget::CustomZoom);
        view->setZoomFactor(1.0);
    }
    exportAction_ = new QAction(QStringLiteral("导出PDF"), this);
    connect(exportAction_, &QAction::triggered, this, &ReportPreview::askExport);
    findField_ = new QLineEdit(this);
    findField_->setPlaceholderText(QStringLiteral("查找内容"));
    findField_->setClearButtonEnabled(true);
    findField_->setMaximumWidth(160);
    findAction_ = new QAction(QStringLiteral("查找"), this);
    findAction_->setShortcut(QKeySequence::Find);
    findAction_->setToolTip(QStringLiteral("查找 (Ctrl+F)：翻到含有这段文字的下一页"));
    // With an empty field the shortcut only moves focus there, so the first Ctrl+F starts typing
    // and a later one searches.
    connect(findAction_, &QAction::triggered, this, [this] {
        if (findField_->text().trimmed().isEmpty())
            findField_->setFocus();
        else
            findNext();
    });
    connect(findField_, &QLineEdit::returnPressed, this, [this] { findNext(); });
    if (auto *bar = findChild<QToolBar *>()) {
        bar->addSeparator();
        bar->addAction(exportAction_);
        bar->addSeparator();
        bar->addWidget(findField_);
        bar->addAction(findAction_);
    }
    resize(900, 700);
}

void ReportPreview::paint(QPrinter *p)
{
    ReportRenderer r(*p);
    // Both members are overwritten at each repaint, for example after a page setup change, so the
    // search always follows the pages on screen.
    pages_ = r.render(template_, data_);
    pageTexts_ = r.pageTexts();
}

int ReportPreview::currentPage() const
{
    const auto *view = findChild<QPrintPreviewWidget *>();
    // Without a preview widget this gives 1, so a search then starts at the second page.
    return view ? view->currentPage() : 1;
}

bool ReportPreview::findNext()
{
    const QString needle = findField_->text().trimmed();
    if (needle.isEmpty())
        return false;
    const int count = int(pageTexts_.size());
    const int from = currentPage(); // 1-based: the page after the current one, as an index
    for (int step = 0; step < count; ++step) {
        // Example with 5 pages while on page 2: from is 2, so indices 2, 3, 4, 0 and 1 are tried,
        // that is pages 3, 4, 5, 1 and 2, and the current page comes last.
        const int page = (from + step) % count;
        if (pageTexts_[size_t(page)].contains(needle, Qt::CaseInsensitive)) {
            if (auto *view = findChild<QPrintPreviewWidget *>()) {
                // Back to 1-based numbering for the preview widget.
                view->setCurrentPage(page + 1);
                // Turning the page from outside the tool bar leaves its page number behind
                // unless the preview says it changed.
                emit view->previewChanged();
            }
            return true;
        }
    }
    inform(this, QStringLiteral("没有找到“%1”。").arg(needle));
    return false;
}

bool ReportPreview::exportPdf(const QString &path)
{
    // The result is read as a page count; zero or less counts as a file that could not be written.
    if (renderReportToPdf(template_, data_, path) > 0) {
        inform(this, QStringLiteral("已导出PDF文件：%1").arg(QDir::toNativeSeparators(path)));
        return true;
    }
    messages().warn(this, QStringLiteral("不能写入文件 %1 ！").arg(QDir::toNativeSeparators(path)), AppTitle);
    return false;
}

// The proposed file lies in the home directory and is named after the file stem with ".pdf"
// appended.
QString ReportPreview::proposedPdf() const { return QDir::home().filePath(fileStem_ + QStringLiteral(".pdf")); }

void ReportPreview::askExport()
{
    const QString path =
        fileDialogs().saveFile(this, QStringLiteral("导出PDF"), proposedPdf(), QStringLiteral("PDF 文件 (*.pdf)"));
    // An empty path is taken as a cancelled dialog, so nothing is written.
    if (!path.isEmpty())
        exportPdf(path);
}

} // namespace qv
