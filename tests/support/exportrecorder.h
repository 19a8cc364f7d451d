#pragma once

#include "widgets/exportseam.h"

namespace qv::test {

// Stands in for the spreadsheet: records every list handed to it. Installed for its lifetime.
class ExportRecorder final : public Exporting {
public:
    ExportRecorder() { previous_ = setExporting(this); }
    ~ExportRecorder() override { setExporting(previous_); }
    void exportList(QWidget *, const ExportJob &job) override { jobs << job; }

    QList<ExportJob> jobs;

private:
    Exporting *previous_ = nullptr;
};

} // namespace qv::test
