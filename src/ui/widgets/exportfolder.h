#pragma once

#include <QDateTime>
#include <QString>

namespace qv {

// The folder the exported workbooks are written to: "Qorvan进销存" in the temporary folder.
// A workbook stays there for the spreadsheet program to show (and for the user to keep
// elsewhere); the next export clears away what is older than a day.
QString exportFolder();

// Removes the files of the export folder last written before `olderThan` (the leftovers of
// an export stopped half-way included); returns how many went.
int removeOldExports(const QDateTime &olderThan);

} // namespace qv
