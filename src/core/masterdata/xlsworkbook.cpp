// The .xls (BIFF 2-8) reader. BIFF is read by xlrd, the reader of the Python world (Debian's
// python3-xlrd, run by the system's own Python): unlike FreeXL 1.0 it reads the stored result
// of every formula and opens workbooks whose shared string table holds an empty string. It
// hands the first sheet over as JSON, each cell with its kind; the text is made here, by the
// same rules as for the other formats.
#include "masterdata/workbookcells.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace qv::workbook {

namespace {

// Exit codes: 3 xlrd missing, 4 password protected, 5 not a workbook xlrd can read, 6 no sheet.
const char *const Script = R"PY(
import json, sys
try:
    import xlrd
except ImportError:
    sys.exit(3)
try:
    # xlrd's warnings go to its log, by default the output the sheet is handed over on.
    book = xlrd.open_workbook(sys.argv[1], formatting_info=True, on_demand=True, logfile=sys.stderr)
except Exception as e:
    sys.stderr.write(str(e))
    sys.exit(4 if "encrypted" in str(e).lower() else 5)
if book.nsheets == 0:
    sys.exit(6)
sheet = book.sheet_by_index(0)
def format_of(xf):
    f = book.format_map.get(book.xf_list[xf].format_key) if xf < len(book.xf_list) else None
    return f.format_str if f else ""
cells = []
for r in range(sheet.nrows):
    for c, cell in enumerate(sheet.row(r)):
        t = cell.ctype
        if t == xlrd.XL_CELL_TEXT:
            cells.append([r, c, "t", cell.value])
        elif t == xlrd.XL_CELL_NUMBER:
            cells.append([r, c, "n", cell.value])
        elif t == xlrd.XL_CELL_DATE:
            cells.append([r, c, "d", cell.value, format_of(cell.xf_index)])
        elif t == xlrd.XL_CELL_BOOLEAN:
            cells.append([r, c, "t", "TRUE" if cell.value else "FALSE"])
        elif t == xlrd.XL_CELL_ERROR:
            cells.append([r, c, "t", xlrd.error_text_from_code.get(cell.value, "#N/A")])
json.dump({"sheet": book.sheet_names()[0], "date1904": book.datemode == 1, "cells": cells}, sys.stdout)
)PY";

} // namespace

void readXls(const QString &path, QString &sheetName, CellGrid &cells)
{
    QProcess python;
    // Isolated: no personal site packages or PYTHON* settings change what is read.
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-I"), QStringLiteral("-c"),
                                                      QString::fromUtf8(Script), path});
    if (!python.waitForStarted())
        throw WorkbookError("读取 .xls 文件要用的 Python 3 没有安装（python3-xlrd）");
    if (!python.waitForFinished(300000)) {
        python.kill();
        python.waitForFinished();
        throw WorkbookError("读取文件的时间太长，已经停止");
    }
    if (python.exitStatus() != QProcess::NormalExit)
        throw WorkbookError("读取文件时出错");
    switch (python.exitCode()) {
    case 0:
        break;
    case 3:
        throw WorkbookError("读取 .xls 文件要用的 python3-xlrd 没有安装");
    case 4:
        throw WorkbookError("文件设有打开密码，无法读取");
    case 6:
        throw WorkbookError("文件里没有工作表");
    default:
        throw WorkbookError("文件已损坏，或者不是 Excel 97-2003 表格文件");
    }
    QJsonParseError error;
    const QJsonObject book = QJsonDocument::fromJson(python.readAllStandardOutput(), &error).object();
    if (error.error != QJsonParseError::NoError)
        throw WorkbookError("读取文件时出错");
    sheetName = book[QStringLiteral("sheet")].toString();
    const bool from1904 = book[QStringLiteral("date1904")].toBool();
    for (const QJsonValue &v : book[QStringLiteral("cells")].toArray()) {
        const QJsonArray c = v.toArray();
        const int row = c.at(0).toInt(), column = c.at(1).toInt();
        const QString kind = c.at(2).toString();
        if (kind == u"t") {
            cells.set(row, column, c.at(3).toString());
        } else if (kind == u"n") {
            cells.set(row, column, generalNumberText(c.at(3).toDouble()));
        } else if (kind == u"d") {
            // xlrd knows the cell shows a date or time; its format tells which.
            const Shown shown = customFormat(c.at(4).toString().toStdString());
            cells.set(row, column, shownNumber(c.at(3).toDouble(), shown == Shown::Time ? Shown::Time : Shown::Date,
                                               from1904));
        }
    }
}

} // namespace qv::workbook
