#pragma once

#include "widgets/exportseam.h"
#include "widgets/seam.h"

namespace qv::test {

// Stands in for the spreadsheet: records every list handed to it. Installed for its lifetime.
class ExportRecorder final : public InstalledSeam<Exporting, &setExporting> {
public:
    void exportList(QWidget *, const ExportJob &job) override { jobs << job; }
    QList<ExportJob> jobs;
};

} // namespace qv::test
