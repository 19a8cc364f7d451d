#pragma once

#include "common/condition.h"
#include "export/exportlist.h"
#include "printing/printjob.h"

#include <QList>
#include <QStringList>

class QWidget;

namespace qv {

// The seam between the windows and the printer: every print a window asks for goes through
// it, after the action's transaction. Tests install a recorder.
class Printing {
public:
    virtual ~Printing() = default;
    virtual void print(QWidget *parent, const PrintJob &job) = 0;
    // The print a save asks for once it has committed: whatever becomes of the print, the
    // document is saved, and a print that cannot be made says so.
    virtual void printSaved(QWidget *parent, const PrintJob &job) { print(parent, job); }
    // "打印全部…": every listed document with one routine, first to last.
    virtual void printAll(QWidget *parent, PrintRoutine routine, const QStringList &numbers)
    {
        for (const QString &number : numbers)
            print(parent, {routine, number});
    }
    // Barcode labels of the goods the goods list's condition holds. A stand-in that has no use
    // for labels need not take them.
    virtual void printLabels(QWidget *, const Condition &) {}
    // A list as it is exported (title, headings, rows, totals), on A4 in the preview.
    virtual void printList(QWidget *, const ExportJob &) {}
};

Printing &printing();
// Replaces the seam (tests); returns the previous one. Passing nullptr restores the program's.
Printing *setPrinting(Printing *seam);
// What prints when nothing replaces it: the program installs its own printing here at
// start-up (usePrintContext); nullptr leaves prints going nowhere.
void setProgramPrinting(Printing *own);

} // namespace qv
