/*
 * Holds the replaceable export and desktop seams and the flow that writes a workbook and shows it.
 * exportList hands its job to showWorkbook. showWorkbook clears exports older than a day, picks a
 * free path, and runs the writer with a callback that drives a window-modal progress dialog. It
 * then opens the file through the WorkbookDesk seam. If nothing opens it, offerToSave asks whether
 * to copy it elsewhere; a failed write shows CannotCreateWorkbook, and Nothing or Cancelled
 * returns empty.
 */
#include "widgets/exportseam.h"

#include "widgets/desktopopener.h"
#include "widgets/exportfolder.h"
#include "widgets/filedialogs.h"
#include "widgets/messages.h"
#include "widgets/seam.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>

namespace qv {

namespace {

class SpreadsheetExport final : public Exporting {
public:
    void exportList(QWidget *parent, const ExportJob &job) override
    {
        // The row count sets the progress maximum. The writer captures job by reference, which is
        // valid because showWorkbook runs it before returning.
        showWorkbook(parent, job.title, job.rows.size(),
                     [&job](const QString &path, const ExportProgress &progress) { return ExportList(path, job, progress); });
    }
};

class Desktop final : public WorkbookDesk {
public:
    bool openWorkbook(const QString &path) override { return openWithDesktop(path); }
    QString saveWorkbookAs(QWidget *parent, const QString &suggested) override
    {
        return fileDialogs().saveFile(parent, QStringLiteral("另存为"), suggested, QStringLiteral("Excel 工作簿 (*.xlsx)"));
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
    // Cancelling, or choosing the very file that was written, leaves everything as it is.
    if (target.isEmpty() || QFileInfo(target) == QFileInfo(path))
        return;
    // QFile::copy does not overwrite an existing file, so the target is removed first.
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
    const QDir folder(exportFolder());
    folder.mkpath(QStringLiteral("."));
    const QString base = exportFileName(title);
    QString path = folder.filePath(base + QStringLiteral(".xlsx"));
    // Taken names get a counter starting at 2: base.xlsx, then base(2).xlsx, then base(3).xlsx.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(QStringLiteral("%1(%2).xlsx").arg(base).arg(n));
    return path;
}

QString showWorkbook(QWidget *parent, const QString &title, int rowCount, const WorkbookWriter &write)
{
    // Yesterday's workbooks have been shown (or kept elsewhere) long since.
    removeOldExports(QDateTime::currentDateTime().addDays(-1));
    const QString path = workbookPath(title);
    // An empty list still gets a maximum of 1, because a 0..0 range would turn the bar into a busy
    // indicator from the start.
    QProgressDialog progress(QStringLiteral("正在导出 %1 …").arg(title), QStringLiteral("取消"), 0, std::max(rowCount, 1),
                             parent);
    progress.setWindowTitle(AppTitle);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500); // a short list is written before anyone would notice
    // Without auto close and reset, reaching the maximum row count cannot close the dialog before
    // the finishing phase.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    QElapsedTimer clock;
    clock.start();
    bool finishing = false;
    const ExportProgress told = [&](ExportProgress::Phase phase, int written, int) {
        // In the row phase, setValue both moves the bar and lets the dialog appear after its
        // minimum duration. Returning false asks the writer to stop.
        if (phase == ExportProgress::Phase::Rows) {
            progress.setValue(written);
            return !progress.wasCanceled();
        }
        // The last phase, putting the file together, can take seconds for a long list: it is
        // shown as such (no count can be given), and "取消" still throws the file away.
        if (!finishing) {
            finishing = true;
            progress.setLabelText(QStringLiteral("正在生成文件 %1 …").arg(QFileInfo(path).fileName()));
            // A 0..0 range turns the bar into a busy indicator.
            progress.setRange(0, 0);
        }
        // setValue is no longer called in this phase, so the delayed showing is done here against
        // the clock, and events are processed by hand so "取消" can be pressed.
        if (!progress.isVisible() && clock.elapsed() >= progress.minimumDuration())
            progress.show();
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    };
    const ExportOutcome outcome = write(path, told);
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
    // Reached only for an outcome value outside those listed.
    return {};
}

} // namespace qv
