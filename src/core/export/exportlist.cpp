#include "export/exportlist.h"

#include "app/makerinfo.h"
#include "export/sheetwriter.h"

namespace qv {

namespace {

using Look = SheetWriter::Look;

// Text the list shows as a date ("2024-03-15"): the sheet gets a date.
std::optional<QDate> dateOf(const QString &s)
{
    if (s.size() != 10 || s[4] != QLatin1Char('-') || s[7] != QLatin1Char('-'))
        return std::nullopt;
    const QDate d = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

void writeValue(SheetWriter &sheet, int row, int col, const RowSet &rows, int r, int c, bool asText)
{
    if (c < 0) {
        sheet.blank(row, col);
        return;
    }
    const QVariant &v = rows.rows[size_t(r)][c];
    const RowSet::Kind kind = rows.columns[size_t(c)].kind;
    if (asText || kind == RowSet::Kind::Text || v.isNull()) {
        const QString s = rows.text(r, c);
        if (!asText)
            if (const auto d = dateOf(s)) {
                sheet.date(row, col, *d);
                return;
            }
        sheet.text(row, col, s);
    } else if (kind == RowSet::Kind::Money) {
        sheet.number(row, col, Money::fromDb(v));
    } else {
        sheet.number(row, col, v.toLongLong());
    }
}

} // namespace

ExportTotals exportTotals(const ListDef &listDef, const std::vector<std::optional<Money>> &sums)
{
    ExportTotals totals;
    for (size_t i = 0; i < listDef.sums.size() && i < sums.size(); ++i)
        totals[listDef.sums[i].field] = sums[i];
    return totals;
}

QString exportFooter(bool softwareFooter)
{
    return (softwareFooter ? QStringLiteral("Qorvan进销存软件") : MakerName) + QLatin1Char(' ') + MakerWebAddress +
           QStringLiteral(" 共&N页，第&P页");
}

QString exportFileName(const QString &title)
{
    QString name;
    for (const QChar ch : title)
        name += (ch < QLatin1Char(' ') || QStringLiteral("/\\:*?\"<>|").contains(ch)) ? QLatin1Char('_') : ch;
    name = name.trimmed();
    // A name of dots alone, or one starting with a dot, would be no name or a hidden file.
    while (name.startsWith(QLatin1Char('.')))
        name[0] = QLatin1Char('_');
    return name.isEmpty() ? QStringLiteral("export") : name;
}

ExportOutcome ExportList(const QString &path, const ExportJob &job, const ExportProgress &progress)
{
    const ExportLayout &layout = job.layout;
    const RowSet &rows = job.rows;
    if (rows.rows.empty() && layout.nothingWhenEmpty)
        return ExportOutcome::Nothing;

    SheetWriter sheet(path);
    const int last = int(layout.columns.size()); // the last column; the serial column is 0
    sheet.setTitle(job.title);
    sheet.setWidth(0, 4);
    std::vector<int> source;
    for (int j = 0; j < last; ++j) {
        const ExportColumn &c = layout.columns[size_t(j)];
        if (job.zeroWidth.contains(c.source))
            sheet.setWidth(j + 1, 0);
        else if (c.width > 0)
            sheet.setWidth(j + 1, c.width);
        source.push_back(rows.column(c.source));
    }

    sheet.setRowHeight(0, 24); // room for the title's size 16
    sheet.merge(0, 0, 0, last, job.title, Look::Title);
    sheet.text(1, 0, QStringLiteral("序号"), Look::Heading);
    for (int j = 0; j < last; ++j)
        sheet.text(1, j + 1, layout.columns[size_t(j)].heading, Look::Heading);

    const Look serial = layout.centreSerial ? Look::Centred : Look::Number;
    const int n = rows.size();
    for (int r = 0; r < n; ++r) {
        if (progress && r % 1000 == 0 && !progress(r, n))
            return ExportOutcome::Cancelled;
        const int row = r + 2;
        sheet.number(row, 0, qint64(r + 1), serial);
        for (int j = 0; j < last; ++j)
            writeValue(sheet, row, j + 1, rows, r, source[size_t(j)], layout.columns[size_t(j)].asText);
    }

    if (!layout.totals.empty()) {
        const int row = n + 2;
        sheet.text(row, 0, QStringLiteral("合计"), layout.centreSerial ? Look::Centred : Look::Text);
        for (int j = 0; j < last; ++j) {
            std::optional<Money> value;
            for (const auto &[heading, field] : layout.totals)
                if (heading == layout.columns[size_t(j)].heading)
                    if (const auto it = job.totals.find(field); it != job.totals.end())
                        value = it->second;
            if (value)
                sheet.number(row, j + 1, *value);
            else
                sheet.blank(row, j + 1);
        }
    }

    if (layout.landscape)
        sheet.setLandscape();
    sheet.setCentreFooter(exportFooter(layout.softwareFooter));
    if (progress && !progress(n, n))
        return ExportOutcome::Cancelled;
    return sheet.finish() ? ExportOutcome::Written : ExportOutcome::Failed;
}

} // namespace qv
