// The .xls (BIFF) reader: FreeXL gives text, numbers and, for date cells, "YYYY-MM-DD" text.
#include "masterdata/workbookcells.h"

#include <freexl.h>

#include <QFile>

#include <stdexcept>

namespace qv::workbook {

namespace {

// Closes the file on every way out; the strings FreeXL hands out live only until then.
struct XlsHandle {
    // Null until freexl_open succeeds, so a failed open leaves nothing to close.
    const void *handle = nullptr;
    ~XlsHandle()
    {
        if (handle)
            freexl_close(handle);
    }
};

// Turns any FreeXL return other than FREEXL_OK into a std::runtime_error that gives the step, with
// the FreeXL code appended in parentheses.
void check(int rc, const char *what)
{
    if (rc != FREEXL_OK)
        throw std::runtime_error(std::string(what) + " (FreeXL " + std::to_string(rc) + ")");
}

} // namespace

void readFreeXL(const QString &path, QString &sheetName, CellGrid &cells)
{
    XlsHandle xls;
    check(freexl_open(QFile::encodeName(path).constData(), &xls.handle), "cannot open the workbook");
    // An encrypted workbook would read as nonsense.
    unsigned int password = 0;
    // A failed info query is not an error here: the read goes on as if the workbook had no
    // password.
    if (freexl_get_info(xls.handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK && password == FREEXL_BIFF_OBFUSCATED)
        throw std::runtime_error("the workbook is protected by a password");
    unsigned int sheets = 0;
    check(freexl_get_info(xls.handle, FREEXL_BIFF_SHEET_COUNT, &sheets), "cannot count the sheets");
    // With no sheets, sheetName and cells are left as they were.
    if (sheets == 0)
        return;
    const char *name = nullptr;
    check(freexl_get_worksheet_name(xls.handle, 0, &name), "cannot read the sheet name");
    sheetName = QString::fromUtf8(name ? name : "");
    // Only the first sheet is read; any others are ignored.
    check(freexl_select_active_worksheet(xls.handle, 0), "cannot select the first sheet");
    unsigned int rows = 0;
    unsigned short columns = 0;
    check(freexl_worksheet_dimensions(xls.handle, &rows, &columns), "cannot read the sheet size");
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue v;
            // A cell FreeXL cannot give is skipped rather than failing the whole read.
            if (freexl_get_cell_value(xls.handle, r, c, &v) != FREEXL_OK)
                continue;
            QString text;
            switch (v.type) {
            case FREEXL_CELL_INT:
                text = QString::number(v.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                text = generalNumberText(v.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_TIME:
                text = QString::fromUtf8(v.value.text_value);
                break;
            case FREEXL_CELL_DATETIME:
                text = QString::fromUtf8(v.value.text_value);
                // Midnight is a plain date.
                if (text.endsWith(QStringLiteral(" 00:00:00")))
                    text.chop(9);
                break;
            default:
                break;
            }
            // Empty text and unhandled cell types are never set, so cells holds only non-empty
            // values.
            if (!text.isEmpty())
                cells.set(int(r), int(c), text);
        }
    }
}

} // namespace qv::workbook
