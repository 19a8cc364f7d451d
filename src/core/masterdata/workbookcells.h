#pragma once

#include "masterdata/workbookreader.h"

#include <QString>
#include <vector>

// What the file readers hand back: the first sheet's cells as text, filled in any order.
namespace qv::workbook {

class CellGrid {
public:
    void set(int row, int column, QString text)
    {
        if (row < 0 || column < 0)
            return;
        if (size_t(row) >= rows_.size())
            rows_.resize(size_t(row) + 1);
        QStringList &r = rows_[size_t(row)];
        while (r.size() <= column)
            r.append(QString());
        r[column] = std::move(text);
    }
    // Heading row and records, fully empty rows left out.
    WorkbookSheet toSheet(const QString &fileName, const QString &sheetName) const;

private:
    std::vector<QStringList> rows_;
};

// The first sheet of an .xlsx or .ods file (orcus), of an .xls file (FreeXL). Both throw
// std::runtime_error with a reason when the file cannot be read.
void readOrcus(const QString &path, bool ods, QString &sheetName, CellGrid &cells);
void readFreeXL(const QString &path, QString &sheetName, CellGrid &cells);
// Inline-string cells of the first sheet of an .xlsx, which the orcus import skips.
void readXlsxInlineStrings(const QString &path, CellGrid &cells);

} // namespace qv::workbook
