#pragma once

#include "widgets/printseam.h"

namespace qv::test {

// Stands in for the printer: records every print job. Installed for its lifetime.
class PrintRecorder final : public Printing {
public:
    PrintRecorder() { previous_ = setPrinting(this); }
    ~PrintRecorder() override { setPrinting(previous_); }
    void print(QWidget *, const PrintJob &job) override { jobs << job; }

    QList<PrintJob> jobs;

private:
    Printing *previous_ = nullptr;
};

} // namespace qv::test
