#pragma once

#include "db/rowset.h"
#include "lists/listdef.h"

#include <QList>
#include <optional>
#include <vector>

class QWidget;

namespace qv {

// One list handed to the spreadsheet export: the sheet's title, the list's export layout,
// the rows as listed and the footer sums.
struct ExportJob {
    QString title; // StoreName + the layout's suffix
    ExportLayout layout;
    RowSet rows;
    std::vector<std::optional<Money>> sums;
};

// The seam between the list windows and the spreadsheet: "Excel" hands its list over here.
// Tests install a recorder.
class Exporting {
public:
    virtual ~Exporting() = default;
    virtual void exportList(QWidget *parent, const ExportJob &job) = 0;
};

Exporting &exporting();
// Replaces the seam (tests); returns the previous one. Passing nullptr restores the program's.
Exporting *setExporting(Exporting *seam);

// The program's own export until the workbook writer is built: it keeps the lists it was
// handed, in order, and writes nothing.
const QList<ExportJob> &pendingExports();

} // namespace qv
