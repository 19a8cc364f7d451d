#pragma once

#include "printing/printjob.h"

#include <QList>

class QWidget;

namespace qv {

// The seam between the windows and the printer: every print a window asks for goes through
// it, after the action's transaction. Tests install a recorder.
class Printing {
public:
    virtual ~Printing() = default;
    virtual void print(QWidget *parent, const PrintJob &job) = 0;
};

Printing &printing();
// Replaces the seam (tests); returns the previous one. Passing nullptr restores the program's.
Printing *setPrinting(Printing *seam);

// The program's own printing until the report layer is built: it keeps the jobs it was
// asked for, in order, and prints nothing.
const QList<PrintJob> &pendingPrintJobs();

} // namespace qv
