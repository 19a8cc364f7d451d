#pragma once

#include "widgets/printseam.h"

#include <functional>
#include <memory>

class QPrinter;

namespace qv {

struct AppContext;

// The program's printing: A4 forms in a preview, "print all" straight to the printer, labels,
// and the till receipt on the default printer. Every print reads its document after the
// action that made it has committed; nothing a print does changes the book.
class ReportPrinting final : public Printing {
public:
    ReportPrinting();
    ~ReportPrinting() override;

    void setContext(AppContext *context) { ctx_ = context; }

    // Where what goes straight to paper ends up: the system's default printer unless replaced
    // (tests print to files). `installed` tells whether there is one; `printer` makes a
    // printer for one job, named after its document.
    struct Paper {
        std::function<bool()> installed;
        std::function<std::unique_ptr<QPrinter>(const QString &job)> printer;
    };
    void setPaper(Paper paper) { paper_ = std::move(paper); }

    void print(QWidget *parent, const PrintJob &job) override;
    void printSaved(QWidget *parent, const PrintJob &job) override;
    void printAll(QWidget *parent, PrintRoutine routine, const QStringList &numbers) override;
    void printLabels(QWidget *parent, const Condition &filter) override;
    void printList(QWidget *parent, const ExportJob &job) override;

private:
    void preview(QWidget *parent, PrintRoutine routine, const QString &number, bool tellMissing);
    void tillReceipt(QWidget *parent, const QString &number);
    void warnNoPrinter(QWidget *parent);

    AppContext *ctx_ = nullptr;
    Paper paper_;
    QString saved_; // the document just saved, while its print runs
};

// The program's printing reads its documents through this run's connection and session and
// serves every print the windows ask for; nullptr takes it away again (the run is ending).
void usePrintContext(AppContext *context);

// Whether the system has a default printer; without one every print that goes straight to
// paper says so instead.
bool printerInstalled();
inline const QString NoPrinterMessage = QStringLiteral("没有安装打印机，不能打印！请先安装打印机。");
// The same after a save: the document is in the book all the same.
QString noPrinterAfterSave(const QString &number);

} // namespace qv
