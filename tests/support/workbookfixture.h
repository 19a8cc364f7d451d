#pragma once

#include <QDateTime>
#include <QDir>
#include <QString>
#include <variant>
#include <vector>
#include <xlsxwriter.h>

namespace qv::test {

// A cell of a workbook a test writes: text (empty text leaves the cell empty), a number, a
// date (written as a serial number with a date format, as spreadsheets store it), or a
// formula with the result the file keeps for it.
struct Formula {
    const char *text;
    double result;
};
using XCell = std::variant<const char *, QString, double, QDateTime, Formula>;
using XRow = std::vector<XCell>;
using XRows = std::vector<XRow>;

struct XlsxOptions {
    const char *sheetName = "Sheet1";
    // Streaming mode writes every text as an inline string, as our own export does.
    bool inlineStrings = false;
    const char *dateFormat = "yyyy-mm-dd";
};

// Writes `rows` (the first one the headings) into `dir`/`file` and returns the path.
inline QString writeXlsx(const QString &dir, const QString &file, const XRows &rows, XlsxOptions o = {})
{
    const QString path = QDir(dir).filePath(file);
    lxw_workbook_options wo{};
    wo.constant_memory = o.inlineStrings ? LXW_TRUE : LXW_FALSE;
    lxw_workbook *wb = workbook_new_opt(path.toUtf8().constData(), &wo);
    lxw_worksheet *ws = workbook_add_worksheet(wb, o.sheetName);
    lxw_format *dateFormat = workbook_add_format(wb);
    format_set_num_format(dateFormat, o.dateFormat);
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const XCell &cell = rows[r][c];
            const auto row = lxw_row_t(r);
            const auto col = lxw_col_t(c);
            if (const auto *s = std::get_if<const char *>(&cell)) {
                if (**s)
                    worksheet_write_string(ws, row, col, *s, nullptr);
            } else if (const auto *q = std::get_if<QString>(&cell)) {
                if (!q->isEmpty())
                    worksheet_write_string(ws, row, col, q->toUtf8().constData(), nullptr);
            } else if (const auto *n = std::get_if<double>(&cell)) {
                worksheet_write_number(ws, row, col, *n, nullptr);
            } else if (const auto *d = std::get_if<QDateTime>(&cell)) {
                lxw_datetime dt{d->date().year(), d->date().month(), d->date().day(), d->time().hour(),
                                d->time().minute(), double(d->time().second())};
                worksheet_write_datetime(ws, row, col, &dt, dateFormat);
            } else if (const auto *f = std::get_if<Formula>(&cell)) {
                worksheet_write_formula_num(ws, row, col, f->text, nullptr, f->result);
            }
        }
    }
    workbook_close(wb);
    return path;
}

// The folder of the small workbooks made once with LibreOffice (tests/files).
inline QString testFile(const char *name)
{
    return QDir(QStringLiteral(QORVAN_TEST_FILES)).filePath(QString::fromUtf8(name));
}

} // namespace qv::test
