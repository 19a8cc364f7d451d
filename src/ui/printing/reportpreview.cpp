#include "printing/reportpreview.h"

#include "widgets/messages.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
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
    if (auto *view = findChild<QPrintPreviewWidget *>()) {
        view->setZoomMode(QPrintPreviewWidget::CustomZoom);
        view->setZoomFactor(1.0);
    }
    exportAction_ = new QAction(QStringLiteral("导出PDF"), this);
    connect(exportAction_, &QAction::triggered, this, &ReportPreview::askExport);
    if (auto *bar = findChild<QToolBar *>()) {
        bar->addSeparator();
        bar->addAction(exportAction_);
    }
    resize(900, 700);
}

void ReportPreview::paint(QPrinter *p)
{
    ReportRenderer r(*p);
    pages_ = r.render(template_, data_);
}

bool ReportPreview::exportPdf(const QString &path)
{
    if (renderReportToPdf(template_, data_, path) > 0) {
        inform(this, QStringLiteral("已导出PDF文件：%1").arg(QDir::toNativeSeparators(path)));
        return true;
    }
    messages().warn(this, QStringLiteral("不能写入文件 %1 ！").arg(QDir::toNativeSeparators(path)), AppTitle);
    return false;
}

void ReportPreview::askExport()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("导出PDF"),
                                                      QDir::home().filePath(fileStem_ + QStringLiteral(".pdf")),
                                                      QStringLiteral("PDF 文件 (*.pdf)"));
    if (!path.isEmpty())
        exportPdf(path);
}

} // namespace qv
