/*
 * Builds a printable list from an export job as a report template plus the data it reads. A page
 * header holds the title, an optional subtitle and the column headings. A data band "lines" gives
 * one ruled row per row of the job, with a serial column appended. A summary band holds the
 * totals, the closing row, or both. The template reaches its data only through "[set.field]"
 * texts, so the sets added at the end ("lines", "title", "totals", "closing") must carry exactly
 * the field names those texts use.
 */
#include "printing/listreport.h"

#include <algorithm>

namespace qv {

namespace {

constexpr double RowHeight = 5;     // mm
constexpr double TitleHeight = 10;  // mm
constexpr int SerialWidth = 5;      // character units, as the sheet's
// Used for any layout column whose width is not positive.
constexpr int DefaultWidth = 10;    // a column the layout leaves at the sheet's default
const QString SerialField = QStringLiteral("qvSerial");

} // namespace

ListReport listReport(const ExportJob &job, const QString &printTime)
{
    ListReport r;
    ReportTemplate &t = r.layout;
    t.name = QStringLiteral("list");
    if (job.layout.landscape)
        std::swap(t.pageWidth, t.pageHeight);
    t.font = {QStringLiteral("宋体"), 9, false};
    const double printable = t.pageWidth - t.left - t.right;

    // The columns shown: those with a source the rows hold, at their width (none at width 0).
    struct Column {
        QString heading, field;
        int width;
        bool number;
        bool money;
    };
    // The serial column always comes first and is numeric, so it is centred but never formatted as
    // money.
    std::vector<Column> columns{{QStringLiteral("序号"), SerialField, SerialWidth, true, false}};
    for (const ExportColumn &c : job.layout.columns) {
        const int col = job.rows.column(c.source);
        // Skips any layout column whose source the rows do not hold, and any the job marks as zero
        // width.
        if (col < 0 || job.zeroWidth.contains(c.source))
            continue;
        const RowSet::Kind kind = job.rows.columns[size_t(col)].kind;
        const bool number = !c.asText && kind != RowSet::Kind::Text;
        columns.push_back({c.heading, c.source, c.width > 0 ? c.width : DefaultWidth, number,
                           number && kind == RowSet::Kind::Money});
    }
    // Total of the width units; each column later gets printable × width / units millimetres.
    double units = 0;
    for (const Column &c : columns)
        units += c.width;

    // A subtitle (a statement's period) takes a row of its own under the title.
    const double headingsAt = job.subtitle.isEmpty() ? TitleHeight : TitleHeight + RowHeight;
    ReportBand header{ReportBand::Kind::PageHeader, {}, headingsAt + RowHeight, false, {}};
    ReportObject title;
    title.text = QStringLiteral("[title.text]");
    title.w = printable;
    title.h = TitleHeight - 2;
    title.align = Qt::AlignHCenter;
    title.font = ReportFont{QStringLiteral("宋体"), 16, true};
    header.objects.push_back(title);
    if (!job.subtitle.isEmpty()) {
        ReportObject subtitle;
        subtitle.text = QStringLiteral("[title.subtitle]");
        subtitle.y = TitleHeight;
        subtitle.w = printable;
        subtitle.h = RowHeight;
        subtitle.align = Qt::AlignHCenter;
        header.objects.push_back(subtitle);
    }
    ReportBand lines{ReportBand::Kind::Data, QStringLiteral("lines"), RowHeight, false, {}};
    ReportBand summary{ReportBand::Kind::Summary, {}, RowHeight, false, {}};
    double x = 0;
    for (const Column &c : columns) {
        // Example: a 190 mm printable width shared among widths 5, 10 and 15 (30 units) gives
        // 31.7, 63.3 and 95 mm.
        const double w = printable * c.width / units;
        ReportObject heading;
        heading.text = c.heading;
        heading.x = x;
        heading.y = headingsAt;
        heading.w = w;
        heading.h = RowHeight;
        heading.align = Qt::AlignHCenter;
        heading.frame = QStringLiteral("ltrb");
        heading.font = ReportFont{QStringLiteral("宋体"), 9, true};
        header.objects.push_back(heading);

        ReportObject cell;
        cell.text = QStringLiteral("[lines.%1]").arg(c.field);
        cell.x = x;
        cell.w = w;
        cell.h = RowHeight;
        // The serial column is centred, other numbers stand right, and text stands left.
        cell.align = c.number && c.field != SerialField ? Qt::AlignRight : c.field == SerialField ? Qt::AlignHCenter
                                                                                                  : Qt::AlignLeft;
        cell.frame = QStringLiteral("lrb");
        // Amounts on paper with two decimals and thousands separators, as the forms print them.
        if (c.money)
            cell.format = QStringLiteral("%2.2n");
        lines.objects.push_back(cell);

        // A total copies its column's cell for position, frame and money format, then takes its
        // text from the matching total, "合计" under the serial column, or stays blank.
        ReportObject total = cell;
        total.text.clear();
        if (c.field == SerialField)
            total.text = QStringLiteral("合计");
        for (const auto &[heading, source] : job.layout.totals)
            if (source == c.field)
                total.text = QStringLiteral("[totals.%1]").arg(c.field);
        summary.objects.push_back(total);
        x += w;
    }
    // The closing row under the totals: its label over the columns before the amount's.
    const bool withTotals = !job.layout.totals.empty();
    // With no totals, the per-column summary cells are dropped and the closing row sits alone at
    // the top of the band; with totals it goes one row below them.
    if (job.closing) {
        if (!withTotals)
            summary.objects.clear();
        const double y = withTotals ? RowHeight : 0;
        double at = 0, width = 0;
        // Finds the closing field's column by the text of its cell. If no column matches, the
        // label and amount get zero width and the blank rest spans the whole row.
        for (const ReportObject &o : lines.objects)
            if (o.text == QStringLiteral("[lines.%1]").arg(job.closing->field)) {
                at = o.x;
                width = o.w;
            }
        ReportObject label;
        label.text = QStringLiteral("[closing.label]");
        label.y = y;
        label.w = at;
        label.h = RowHeight;
        label.align = Qt::AlignRight;
        label.frame = QStringLiteral("lb");
        ReportObject amount = label;
        amount.text = QStringLiteral("[closing.amount]");
        amount.x = at;
        amount.w = width;
        amount.format = QStringLiteral("%2.2n");
        amount.frame = QStringLiteral("lrb");
        ReportObject rest = label;
        rest.text.clear();
        rest.x = at + width;
        rest.w = printable - rest.x;
        rest.frame = QStringLiteral("rb");
        summary.objects.insert(summary.objects.end(), {label, amount, rest});
        // The band grows to two rows when it holds both totals and the closing row.
        summary.height = y + RowHeight;
    }
    t.bands = {header, lines};
    // The summary band is added only when it has something to show.
    if (withTotals || job.closing)
        t.bands.push_back(summary);

    // The rows with their serial numbers; the title and the totals as one-row sets, so that no
    // typed text is ever read as a field reference.
    RowSet rows = job.rows;
    rows.columns.push_back({QStringLiteral("序号"), RowSet::Kind::Integer, SerialField});
    // Serial numbers start at 1, in the rows' order.
    for (int i = 0; i < rows.size(); ++i)
        rows.rows[size_t(i)].push_back(qlonglong(i + 1));
    r.data.sets[QStringLiteral("lines")] = std::move(rows);
    RowSet titleSet;
    titleSet.columns.push_back({QStringLiteral("text"), RowSet::Kind::Text, QStringLiteral("text")});
    titleSet.columns.push_back({QStringLiteral("subtitle"), RowSet::Kind::Text, QStringLiteral("subtitle")});
    titleSet.rows.push_back({job.title, job.subtitle});
    if (job.closing) {
        RowSet closing;
        closing.columns.push_back({QStringLiteral("label"), RowSet::Kind::Text, QStringLiteral("label")});
        closing.columns.push_back({QStringLiteral("amount"), RowSet::Kind::Money, QStringLiteral("amount")});
        closing.rows.push_back({job.closing->label, job.closing->amount.toDb()});
        r.data.sets[QStringLiteral("closing")] = std::move(closing);
    }
    r.data.sets[QStringLiteral("title")] = std::move(titleSet);
    RowSet totals;
    QVariantList totalRow;
    // One Money column per total. A total with no sum gives a null value.
    for (const auto &[field, sum] : job.totals) {
        totals.columns.push_back({field, RowSet::Kind::Money, field});
        totalRow.push_back(sum ? sum->toDb() : QVariant());
    }
    // The totals set always gets its one row, even when it has no columns.
    totals.rows.push_back(totalRow);
    r.data.sets[QStringLiteral("totals")] = std::move(totals);
    r.data.printTime = printTime;
    return r;
}

} // namespace qv
