#pragma once

#include "common/result.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace qv {

// The first worksheet of a spreadsheet file, every cell as the text a person sees in it:
// numbers in the general form without float noise ("12.5", not "12.4999999999"), text as
// written (a code "000123" keeps its zeros), dates as "yyyy-mm-dd" (" hh:mm:ss" added when the
// cell also holds a time of day), times alone as "hh:mm:ss".
// Rows that hold nothing at all are left out; each row keeps its row number in the sheet.
struct SheetRow {
    int sheetRow = 0;  // 1 for the heading row, 2 for the first record
    QStringList cells; // one per column of the sheet, empty text for an empty cell
};

struct WorkbookSheet {
    QString fileName;    // the file's own name, for messages
    QString sheetName;   // the name of the first worksheet
    QStringList headings; // the first row
    std::vector<SheetRow> rows; // the records below it

    // Column of a heading (matched without surrounding blanks), -1 when there is none.
    int column(const QString &heading) const;
    // A record's cell by column; empty text beyond the row's end or for column -1.
    static QString cell(const SheetRow &row, int column)
    {
        return column >= 0 && column < row.cells.size() ? row.cells[column] : QString();
    }
};

// Reads the first worksheet of an .xlsx (.xlsm), .ods or .xls file, the kind told by the
// file's extension whatever its case. A file that cannot be read is refused with a message
// naming it; nothing else is checked here (the sheet's name and headings are the caller's).
Result<WorkbookSheet> readWorkbook(const QString &path);

// The filter of the open-file dialogs that read workbooks; a name in capitals is offered too.
inline const QString WorkbookFileFilter = QStringLiteral(
    "Excel文件(*.xls *.XLS);;Excel文件(*.xlsx *.XLSX);;OpenDocument表格(*.ods *.ODS)");

// A number as a person sees it in a cell formatted "General": up to 15 significant digits,
// no trailing zeros, no exponent for the sizes a price or quantity has.
QString generalNumberText(double value);
// A spreadsheet serial day number (days since 1899-12-30, or since the workbook's own origin)
// as "yyyy-mm-dd", with " hh:mm:ss" added when the time of day is not midnight.
QString serialDateText(double serial, int originYear = 1899, int originMonth = 12, int originDay = 30);

} // namespace qv
