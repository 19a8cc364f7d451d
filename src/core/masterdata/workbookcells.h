#pragma once

#include "masterdata/workbookreader.h"

#include <QString>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the file readers hand back: the first sheet's cells as text, filled in any order.
namespace qv::workbook {

// A sheet holds at most this many rows and columns; what lies beyond is no cell of it.
inline constexpr int MaxRows = 1048576;
inline constexpr int MaxColumns = 16384;

class CellGrid {
public:
    void set(int row, int column, QString text)
    {
        if (row < 0 || column < 0 || row >= MaxRows || column >= MaxColumns || text.isEmpty())
            return;
        if (size_t(row) >= rows_.size())
            rows_.resize(size_t(row) + 1);
        QStringList &r = rows_[size_t(row)];
        while (r.size() <= column)
            r.append(QString());
        r[column] = std::move(text);
    }
    // A formula cell whose file holds no result for it (its writer never calculated it).
    void setWithoutResult(int row, int column)
    {
        if (row >= 0 && column >= 0 && row < MaxRows && column < MaxColumns)
            withoutResult_.push_back({row, column});
    }
    // Heading row and records, fully empty rows left out.
    WorkbookSheet toSheet(const QString &fileName, const QString &sheetName) const;

private:
    std::vector<QStringList> rows_;
    std::vector<std::pair<int, int>> withoutResult_;
};

// Why a file cannot be read, in words the person who chose it can act on (UTF-8).
struct WorkbookError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The first sheet of an .xlsx (xlsxworkbook.cpp), an .ods (odsworkbook.cpp) or an .xls
// (xlsworkbook.cpp). Each throws WorkbookError, or the parsers' own errors for a damaged file.
void readXlsx(const QString &path, QString &sheetName, CellGrid &cells);
void readOds(const QString &path, QString &sheetName, CellGrid &cells);
void readXls(const QString &path, QString &sheetName, CellGrid &cells);

// What a number format makes of a number: the format's code decides, as in the spreadsheet.
enum class Shown { Number, Date, Time };
Shown builtinFormat(std::size_t id);
Shown customFormat(std::string_view code);
// A serial day number as the cell shows it under that format ("yyyy-mm-dd[ hh:mm:ss]",
// "hh:mm:ss" or the general number).
QString shownNumber(double value, Shown shown, bool from1904);

// An ISO 8601 date ("2024-03-05", "2024-12-31T13:30:00") as "yyyy-mm-dd[ hh:mm:ss]".
QString isoDateText(const QString &value);

// "A12" as row 11, column 0 (both from 0); false for anything else.
bool cellPosition(std::string_view ref, int &row, int &column);

} // namespace qv::workbook
