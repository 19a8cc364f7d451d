/*
 * Implements the program's Printing interface. usePrintContext installs one static ReportPrinting
 * bound to the run's AppContext. print then routes each job, according to its routine definition,
 * to the till receipt, straight to the printer, or to a preview. Output that goes straight to
 * paper uses the replaceable Paper pair, which checks for a printer and makes one QPrinter per
 * document. printSaved wraps print so that a missing-printer warning names the document just
 * saved.
 */
#include "printing/reportprinting.h"

#include "printing/listreport.h"

#include "printing/printroutines.h"
#include "printing/reportpreview.h"
#include "printing/tillreceipt.h"
#include "printing/tillrender.h"
#include "widgets/appcontext.h"
#include "widgets/guarded.h"
#include "widgets/messages.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace qv {

bool printerInstalled() { return !QPrinterInfo::defaultPrinter().isNull(); }

QString noPrinterAfterSave(const QString &number)
{
    return NoPrinterMessage + QStringLiteral("\n单据 %1 已保存，未打印。").arg(number);
}

void usePrintContext(AppContext *context)
{
    // A single static instance serves the whole run; each call only swaps its context, and nullptr
    // also withdraws it through setProgramPrinting.
    static ReportPrinting program;
    program.setContext(context);
    setProgramPrinting(context ? &program : nullptr);
}

ReportPrinting::ReportPrinting()
{
    // The defaults use the system default printer at high resolution; setPaper can replace both
    // functions.
    paper_.installed = printerInstalled;
    paper_.printer = [](const QString &job) {
        auto p = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
        p->setDocName(job);
        return p;
    };
}

ReportPrinting::~ReportPrinting() = default;

void ReportPrinting::print(QWidget *parent, const PrintJob &job)
{
    // Without a context, without a database or with no routine, the job is dropped silently.
    if (!ctx_ || !ctx_->db || job.routine == PrintRoutine::None)
        return;
    // The till receipt has its own path; other routines go straight to the printer when their
    // definition says so, otherwise to a preview that reports a missing document.
    if (job.routine == PrintRoutine::myPos_XS)
        tillReceipt(parent, job.number);
    else if (printRoutineDef(job.routine) && printRoutineDef(job.routine)->straightToPrinter)
        printAll(parent, job.routine, {job.number});
    else
        preview(parent, job.routine, job.number, true);
}

void ReportPrinting::printSaved(QWidget *parent, const PrintJob &job)
{
    // saved_ is set around print because warnNoPrinter reads it further down; clearing it
    // afterwards keeps later plain prints from naming this document.
    saved_ = job.number;
    print(parent, job);
    saved_.clear();
}

void ReportPrinting::warnNoPrinter(QWidget *parent)
{
    messages().warn(parent, saved_.isEmpty() ? NoPrinterMessage : noPrinterAfterSave(saved_), AppTitle);
}

void ReportPrinting::preview(QWidget *parent, PrintRoutine routine, const QString &number, bool tellMissing)
{
    if (!printRoutineDef(routine))
        return;
    guarded(parent, [&] {
        // The document is read now, with the current time as its print time.
        Result<ReportData> data = documentPrintData(*ctx_->db, routine, number, printTimeNow());
        if (!data) {
            if (tellMissing)
                inform(parent, data.refusal().message);
            return;
        }
        // Each form proposes a file of its own name: the settlement history of a sale never
        // proposes the file of the sale's own form.
        ReportPreview dialog(builtInTemplate(printRoutineDef(routine)->templateName), std::move(*data),
                             printFileName(routine, number), parent);
        // This replaces the file stem the preview's constructor set as its object name, so the
        // dialog ends up named by the document number.
        dialog.setObjectName(number);
        dialog.exec();
    });
}

void ReportPrinting::printList(QWidget *parent, const ExportJob &job)
{
    guarded(parent, [&] {
        ListReport report = listReport(job, printTimeNow());
        ReportPreview dialog(report.layout, std::move(report.data), job.title, parent);
        dialog.exec();
    });
}

void ReportPrinting::printAll(QWidget *parent, PrintRoutine routine, const QStringList &numbers)
{
    if (!ctx_ || !ctx_->db)
        return;
    const PrintRoutineDef *d = printRoutineDef(routine);
    // Routines that preview show one modal preview per number, in order; for an unknown routine
    // each preview call returns at once.
    if (!d || !d->straightToPrinter) {
        // Forms with a preview show one preview after another; a number of no document is
        // passed over without a word, as the run straight to the printer does.
        for (const QString &number : numbers)
            preview(parent, routine, number, false);
        return;
    }
    if (numbers.isEmpty())
        return;
    // The printer check comes after the empty-list check, so an empty run never warns.
    if (!paper_.installed()) {
        warnNoPrinter(parent);
        return;
    }
    guarded(parent, [&] {
        const ReportTemplate &t = builtInTemplate(d->templateName);
        for (const QString &number : numbers) {
            // A deleted or vanished document is passed over without a word.
            Result<ReportData> data = documentPrintData(*ctx_->db, routine, number, printTimeNow());
            if (!data)
                continue;
            // Each document gets its own printer and therefore its own job, named after its
            // number.
            std::unique_ptr<QPrinter> printer = paper_.printer(number);
            printer->setFullPage(true);
            ReportRenderer::preparePage(*printer, t);
            ReportRenderer r(*printer);
            r.render(t, *data);
        }
    });
}

void ReportPrinting::printLabels(QWidget *parent, const Condition &filter)
{
    if (!ctx_ || !ctx_->db)
        return;
    guarded(parent, [&] {
        ReportData data = labelPrintData(*ctx_->db, filter, printTimeNow());
        // With no goods rows, no preview opens and no message is shown.
        if (data.sets["goods"].size() == 0)
            return;
        ReportPreview dialog(builtInTemplate(QStringLiteral("tm")), std::move(data), QStringLiteral("条码"), parent);
        dialog.exec();
    });
}

void ReportPrinting::tillReceipt(QWidget *parent, const QString &number)
{
    guarded(parent, [&] {
        // The receipt lines are built before the printer check, so a refusal is reported even when
        // no printer is installed.
        const Result<QStringList> lines = tillReceiptLines(*ctx_->db, ctx_->session, number, QTime::currentTime());
        if (!lines) {
            inform(parent, lines.refusal().message);
            return;
        }
        if (!paper_.installed()) {
            warnNoPrinter(parent);
            return;
        }
        std::unique_ptr<QPrinter> printer = paper_.printer(number);
        printer->setFullPage(true);
        renderTillReceipt(*printer, *lines);
    });
}

} // namespace qv
