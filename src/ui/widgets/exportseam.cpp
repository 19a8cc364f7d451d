#include "widgets/exportseam.h"

#include "widgets/messages.h"
#include "widgets/seam.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>
#include <QUrl>

namespace qv {

namespace {

class SpreadsheetExport final : public Exporting {
public:
    void exportList(QWidget *parent, const ExportJob &job) override
    {
        showWorkbook(parent, job.title, job.rows.size(),
                     [&job](const QString &path, const ExportProgress &progress) { return ExportList(path, job, progress); });
    }
};

class Desktop final : public WorkbookDesk {
public:
    bool openWorkbook(const QString &path) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
    QString saveWorkbookAs(QWidget *parent, const QString &suggested) override
    {
        return QFileDialog::getSaveFileName(parent, QStringLiteral("另存为"), suggested,
                                            QStringLiteral("Excel 工作簿 (*.xlsx)"));
    }
};

Seam<Exporting, SpreadsheetExport> exportSeam;
Seam<WorkbookDesk, Desktop> deskSeam;

// Nothing could open the workbook: it stays where it is, and the user may keep a copy elsewhere.
void offerToSave(QWidget *parent, const QString &path)
{
    const QString where = QDir::toNativeSeparators(path);
    if (!messages().ask(parent,
                        QStringLiteral("没有找到可以打开表格文件的程序，文件已保存在：\n%1\n\n是否另存到其他位置？").arg(where),
                        AppTitle, false))
        return;
    const QString target =
        workbookDesk().saveWorkbookAs(parent, QDir::home().filePath(QFileInfo(path).fileName()));
    if (target.isEmpty() || QFileInfo(target) == QFileInfo(path))
        return;
    QFile::remove(target);
    if (!QFile::copy(path, target))
        messages().warn(parent, QStringLiteral("无法保存到 %1，文件仍在：\n%2").arg(QDir::toNativeSeparators(target), where),
                        AppTitle);
}

} // namespace

Exporting &exporting() { return exportSeam.get(); }
Exporting *setExporting(Exporting *replacement) { return exportSeam.set(replacement); }
WorkbookDesk &workbookDesk() { return deskSeam.get(); }
WorkbookDesk *setWorkbookDesk(WorkbookDesk *replacement) { return deskSeam.set(replacement); }

QString workbookPath(const QString &title)
{
    const QDir folder(QDir::temp().filePath(QStringLiteral("Qorvan进销存")));
    folder.mkpath(QStringLiteral("."));
    const QString base = exportFileName(title);
    QString path = folder.filePath(base + QStringLiteral(".xlsx"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(QStringLiteral("%1(%2).xlsx").arg(base).arg(n));
    return path;
}

QString showWorkbook(QWidget *parent, const QString &title, int rowCount, const WorkbookWriter &write)
{
    const QString path = workbookPath(title);
    QProgressDialog progress(QStringLiteral("正在导出 %1 …").arg(title), QStringLiteral("取消"), 0, std::max(rowCount, 1),
                             parent);
    progress.setWindowTitle(AppTitle);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500); // a short list is written before anyone would notice
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    const ExportOutcome outcome = write(path, [&progress](int written, int) {
        progress.setValue(written);
        return !progress.wasCanceled();
    });
    progress.close();

    switch (outcome) {
    case ExportOutcome::Written:
        if (!workbookDesk().openWorkbook(path))
            offerToSave(parent, path);
        return path;
    case ExportOutcome::Failed:
        messages().error(parent, CannotCreateWorkbook);
        return {};
    case ExportOutcome::Nothing:
    case ExportOutcome::Cancelled:
        return {};
    }
    return {};
}

} // namespace qv
