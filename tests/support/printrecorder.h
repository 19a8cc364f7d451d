#pragma once

#include "widgets/printseam.h"
#include "widgets/seam.h"

namespace qv::test {

// Stands in for the printer: records every print job. Installed for its lifetime.
class PrintRecorder final : public InstalledSeam<Printing, &setPrinting> {
public:
    void print(QWidget *, const PrintJob &job) override { jobs << job; }
    QList<PrintJob> jobs;
};

} // namespace qv::test
