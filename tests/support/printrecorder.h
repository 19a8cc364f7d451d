#pragma once

#include "widgets/printseam.h"
#include "widgets/seam.h"

namespace qv::test {

// Stands in for the printer: records every print job and label run. Installed for its lifetime.
class PrintRecorder final : public InstalledSeam<Printing, &setPrinting> {
public:
    void print(QWidget *, const PrintJob &job) override { jobs << job; }
    void printLabels(QWidget *, const Condition &filter) override { labels << filter; }
    void printList(QWidget *, const ExportJob &job) override { lists << job; }
    QList<PrintJob> jobs;
    QList<Condition> labels;
    QList<ExportJob> lists;
};

} // namespace qv::test
