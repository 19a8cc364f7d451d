#pragma once

#include "common/result.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace qv {

// The first worksheet of a spreadsheet file, every cell as the text a person sees in it:
// numbers in the general form without float noise ("12.5", not "12.4999999999"), text as
// written (a code "000123" keeps its zeros, blanks and line breaks are kept), dates as
// "yyyy-mm-dd" (" hh:mm:ss" added when the cell also holds a time of day), times alone as
// "hh:mm:ss", TRUE/FALSE for truth values, errors as shown ("#DIV/0!").
// Rows that hold nothing at all are left out; each row keeps its row number in the sheet.
//
// What each kind of file holds, and what is read of it:
// .xlsx (.xlsm), read part by part (xlsxworkbook.cpp)
//   - parts: found through the package's relationships, from "_rels/.rels" to the workbook
//     and from its relationships to the first sheet, shared strings and styles; a target is
//     relative to its part's folder or absolute ("/xl/worksheets/sheet1.xml", as openpyxl
//     writes), part names match in any case.
//   - text: shared strings (sharedStrings.xml) by their index, inline strings (<is>, as
//     streaming writers write them) in place; an empty string (<si><t></t></si>) is empty
//     text; phonetic guides are left out; "_xHHHH_" escapes are decoded.
//   - empty cells: absent, or present with a style only: empty text.
//   - numbers and dates: a number is a date or a time when its style's number format is
//     (built-in date formats, or a format code with a day, month-and-year or hour part);
//     date serials count from 1899-12-30, or 1904-01-01 in a workbook marked date1904.
//     Cells of type "d" hold an ISO date.
//   - formulas: the result the writer stored with them (t="str" for text, "" included). A
//     formula stored without any result (openpyxl, or a writer that never calculates) has no
//     value: it reads empty and is listed in `withoutResult`.
// .ods, read from content.xml (odsworkbook.cpp)
//   - parts: content.xml, the one part an OpenDocument spreadsheet keeps its tables in; the
//     first <table:table> is the first sheet.
//   - text: there are no shared or inline strings: each cell holds its own text, its
//     paragraphs joined by line breaks, runs of blanks (<text:s>), tabs and line breaks as
//     stored; blanks written literally collapse as the format says; notes on a cell
//     (annotations) and drawings are left out.
//   - empty cells: cells without a value type and without text; repeated cells and rows
//     (number-columns-repeated, number-rows-repeated) count as many.
//   - numbers, percentages and currencies: their office:value; dates and times by their own
//     value type (office:date-value, office:time-value), whatever the display format.
//   - formulas: their stored result, of whatever type, text included (a "" result is kept
//     as a formula without value type holding an empty paragraph); an error result reads as
//     the error text, never as the 0 stored beside it; a formula with neither a value nor a
//     paragraph was never calculated: it reads empty and is listed in `withoutResult`.
// .xls (BIFF 5 to 8, Excel 95-2003), read by xlrd (xlsworkbook.cpp)
//   - parts: the workbook stream of the OLE compound file, its first sheet.
//   - text: the shared string table (BIFF8), continued across records, and the inline labels
//     of older versions in the workbook's code page; an empty string is empty text.
//   - empty cells: blank cells (formatted, no value) are empty text.
//   - numbers and dates: a number is a date or time when its format is (as for .xlsx);
//     the 1900 and 1904 date systems are both read.
//   - formulas: the result every BIFF file stores with a formula (number, text, "", truth
//     value or error).
// The kind of file is told by its content (a zip package holding an OpenDocument
// spreadsheet, any other zip package, or an OLE compound file), so that a workbook saved
// under the wrong extension still reads right.
struct SheetRow {
    int sheetRow = 0;  // 1 for the heading row, 2 for the first record
    QStringList cells; // one per column of the sheet, empty text for an empty cell
};

struct WorkbookSheet {
    QString fileName;    // the file's own name, for messages
    QString sheetName;   // the name of the first worksheet
    QStringList headings; // the first row
    std::vector<SheetRow> rows; // the records below it
    // Cells holding a formula whose result the file does not keep, as (sheet row, column):
    // they read empty, and an import must not take them for empty.
    std::vector<std::pair<int, int>> withoutResult;

    // Column of a heading (matched without surrounding blanks), -1 when there is none.
    int column(const QString &heading) const;
    // A record's cell by column; empty text beyond the row's end or for column -1.
    static QString cell(const SheetRow &row, int column)
    {
        return column >= 0 && column < row.cells.size() ? row.cells[column] : QString();
    }
    bool hasResult(const SheetRow &row, int column) const;
};

// Reads the first worksheet of an .xlsx (.xlsm), .ods or .xls file (the extension in any
// case). A file that cannot be read is refused with a message naming it and saying what to
// do; nothing else is checked here (the sheet's name and headings are the caller's).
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
