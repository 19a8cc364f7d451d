#pragma once

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

namespace qv::test {

// Reads a written workbook back with an independent reader (openpyxl, through the system's
// own Python: a personal Python on the path may lack it) and gives its first sheet as data.
// Each cell: v (text; numbers as Python prints them, dates as yyyy-mm-dd), t ("text",
// "number", "date", "empty"), fmt, bold, size, font, border (the style of its left edge, else its
// top or right edge: inside a merged block only the block's outer edges are drawn), align.
struct ReadBook {
    QJsonObject sheet;
    bool ok = false;
    QString error;

    QJsonObject cell(const QString &ref) const { return sheet[QStringLiteral("cells")].toObject()[ref].toObject(); }
    QString value(const QString &ref) const { return cell(ref)[QStringLiteral("v")].toString(); }
    QString type(const QString &ref) const
    {
        const QJsonObject c = cell(ref);
        return c.isEmpty() ? QStringLiteral("empty") : c[QStringLiteral("t")].toString();
    }
    QString border(const QString &ref) const { return cell(ref)[QStringLiteral("border")].toString(); }
    double size(const QString &ref) const { return cell(ref)[QStringLiteral("size")].toDouble(); }
    bool bold(const QString &ref) const { return cell(ref)[QStringLiteral("bold")].toBool(); }
    QString align(const QString &ref) const { return cell(ref)[QStringLiteral("align")].toString(); }
    int maxRow() const { return sheet[QStringLiteral("maxRow")].toInt(); }
    int maxCol() const { return sheet[QStringLiteral("maxCol")].toInt(); }
    QStringList merged() const { return sheet[QStringLiteral("merged")].toVariant().toStringList(); }
    QString orientation() const { return sheet[QStringLiteral("orientation")].toString(); }
    QString footer() const { return sheet[QStringLiteral("footer")].toString(); } // as stored, "&C…"
    // Pages wide and tall the print is fitted to (0: not fitted; tall 0: as many as it takes).
    std::pair<int, int> fittedTo() const
    {
        return {sheet[QStringLiteral("fitWidth")].toInt(), sheet[QStringLiteral("fitHeight")].toInt()};
    }
    double titleHeight() const { return sheet[QStringLiteral("titleHeight")].toDouble(); }
    double width(const QString &column) const { return sheet[QStringLiteral("widths")].toObject()[column].toDouble(); }
    bool hidden(const QString &column) const { return sheet[QStringLiteral("hidden")].toVariant().toStringList().contains(column); }
    // The values of one row from column A on, as far as `columns`.
    QStringList row(int r, int columns) const
    {
        QStringList out;
        for (int c = 0; c < columns; ++c)
            out << value(columnName(c) + QString::number(r));
        return out;
    }
    static QString columnName(int c) // 0 -> A, 26 -> AA
    {
        QString s;
        for (++c; c > 0; c = (c - 1) / 26)
            s.prepend(QChar('A' + (c - 1) % 26));
        return s;
    }
};

inline ReadBook readBook(const QString &path)
{
    static const char *script = R"PY(
import datetime, json, re, sys, zipfile
import openpyxl
from openpyxl.utils import get_column_letter
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
out = {"merged": [str(r) for r in ws.merged_cells.ranges], "orientation": ws.page_setup.orientation or "",
       "maxRow": ws.max_row, "maxCol": ws.max_column, "widths": {}, "hidden": [], "cells": {}}
with zipfile.ZipFile(sys.argv[1]) as z:
    xml = z.read("xl/worksheets/sheet1.xml").decode("utf-8")
m = re.search(r"<oddFooter>(.*?)</oddFooter>", xml)
out["footer"] = m.group(1).replace("&amp;", "&") if m else ""
fit = ws.sheet_properties.pageSetUpPr
out["fitWidth"] = int(ws.page_setup.fitToWidth or 1) if fit is not None and fit.fitToPage else 0
out["fitHeight"] = int(ws.page_setup.fitToHeight if ws.page_setup.fitToHeight is not None else 1) if out["fitWidth"] else 0
out["titleHeight"] = ws.row_dimensions[1].height or 0
for d in ws.column_dimensions.values():
    for i in range(d.min or 0, (d.max or 0) + 1):
        if i < 1: continue
        k = get_column_letter(i)
        out["widths"][k] = d.width
        if d.hidden: out["hidden"].append(k)
for row in ws.iter_rows():
    for c in row:
        v = c.value
        if isinstance(v, datetime.datetime): t, v = "date", v.strftime("%Y-%m-%d")
        elif isinstance(v, bool): t, v = "text", str(v)
        elif isinstance(v, (int, float)): t, v = "number", repr(v)
        elif v is None: t, v = "empty", ""
        else: t = "text"
        out["cells"][c.coordinate] = {"v": v, "t": t, "fmt": c.number_format, "bold": bool(c.font.b),
            "size": c.font.sz or 0, "font": c.font.name or "", "border": c.border.left.style or c.border.top.style or c.border.right.style or "",
            "align": c.alignment.horizontal or ""}
print(json.dumps(out, ensure_ascii=False))
)PY";
    ReadBook book;
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        book.error = QString::fromUtf8(p.readAllStandardError());
        return book;
    }
    book.sheet = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    book.ok = !book.sheet.isEmpty();
    return book;
}

} // namespace qv::test
