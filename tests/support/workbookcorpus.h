#pragma once

#include "masterdata/workbookreader.h"
#include "workbookfixture.h"

#include <QFile>
#include <QStringList>
#include <vector>

namespace qv::test {

// The workbooks other programs wrote (tests/files, made by make_workbooks.py), each with the
// table of what a person sees in its cells beside it.
struct CorpusFile {
    const char *file;  // the workbook
    const char *cells; // its table, *.cells.tsv
};
inline const CorpusFile corpusFiles[] = {
    {"lo-goods.xlsx", "lo-goods.cells.tsv"},       {"lo-goods.xls", "lo-goods.cells.tsv"},
    {"lo-goods.ods", "lo-goods.cells.tsv"},        {"lo-partners.xlsx", "lo-partners.cells.tsv"},
    {"lo-partners.xls", "lo-partners.cells.tsv"},  {"lo-partners.ods", "lo-partners.cells.tsv"},
    {"openpyxl-goods.xlsx", "openpyxl-goods.cells.tsv"}, {"xlsxwriter-goods.xlsx", "xlsxwriter-goods.cells.tsv"},
    {"handmade.xlsx", "handmade.cells.tsv"},
};

// How a table marks a formula cell the file holds without its result.
inline const QString WithoutResult = QStringLiteral("{无结果}");

// One row per sheet row from row 1, trailing empty cells and rows left out.
using CellTable = std::vector<QStringList>;

inline void trim(CellTable &table)
{
    for (QStringList &row : table)
        while (!row.isEmpty() && row.back().isEmpty())
            row.removeLast();
    while (!table.empty() && table.back().isEmpty())
        table.pop_back();
}

inline CellTable expectedCells(const char *table)
{
    QFile file(testFile(table));
    CellTable out;
    if (!file.open(QIODevice::ReadOnly))
        return out;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        QStringList row;
        for (const QString &escaped : line.split(u'\t')) {
            QString cell;
            for (qsizetype i = 0; i < escaped.size(); ++i) {
                if (escaped[i] == u'\\' && i + 1 < escaped.size()) {
                    const QChar c = escaped[++i];
                    cell += c == u'n' ? QChar(u'\n') : c == u'r' ? QChar(u'\r') : c == u't' ? QChar(u'\t') : c;
                } else {
                    cell += escaped[i];
                }
            }
            row << cell;
        }
        out.push_back(row);
    }
    trim(out);
    return out;
}

// The sheet as read, in the same shape: headings as row 1, records at their sheet rows.
inline CellTable sheetCells(const WorkbookSheet &sheet)
{
    CellTable out{sheet.headings};
    for (const SheetRow &r : sheet.rows) {
        out.resize(std::max<size_t>(out.size(), size_t(r.sheetRow)));
        out[size_t(r.sheetRow) - 1] = r.cells;
    }
    for (const auto &[row, column] : sheet.withoutResult) {
        out.resize(std::max<size_t>(out.size(), size_t(row)));
        QStringList &cells = out[size_t(row) - 1];
        while (cells.size() <= column)
            cells << QString();
        cells[column] = WithoutResult;
    }
    trim(out);
    return out;
}

} // namespace qv::test
