/*
 * Paints report templates onto a paged device with one QPainter held across render calls, so
 * several reports share one print job and each starts on a new page. render walks the bands in
 * template order: startPage draws the page header on every page, a data band is drawn once per row
 * of its named set, and a summary band once. A band that overflows the body moves to a new page.
 * drawBand converts millimetre positions to device units, and drawObject resolves field
 * references, rules frames and fits text or draws Code 39 bars. finish ends painting, and the
 * destructor calls it as well.
 */
#include "printing/reportrenderer.h"

#include "printing/code39.h"
#include "printing/printfonts.h"
#include "printing/reportformat.h"
#include "printing/textwrap.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>

namespace qv {

namespace {

constexpr double Inset = 0.5;      // mm between a text and the sides of its box
constexpr double RuleWidth = 0.2;  // mm, the pen of ruled lines and boxes

} // namespace

// Per-render state: y is the next free position in millimetres below the top margin.
struct ReportRenderer::Layout {
    const ReportTemplate &t;
    const ReportData &data;
    double y = 0;           // mm from the top margin
    double bodyHeight = 0;  // mm between the margins
    double headerHeight = 0;
};

ReportRenderer::ReportRenderer(QPagedPaintDevice &device) : device_(device) {}

// Ending the painter here lets a renderer that goes out of scope still complete its device.
ReportRenderer::~ReportRenderer() { finish(); }

void ReportRenderer::finish()
{
    if (painter_.isActive())
        painter_.end();
}

void ReportRenderer::preparePage(QPagedPaintDevice &device, const ReportTemplate &t)
{
    // ExactMatch keeps the template's own size rather than snapping it to a nearby standard size.
    const QPageSize size(QSizeF(t.pageWidth, t.pageHeight), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    // The size is kept as given (a label is wider than high), so the page is never turned.
    device.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

void ReportRenderer::startPage(Layout &l)
{
    // The device already has its first page, so only later pages ask for a new one.
    if (begun_)
        device_.newPage();
    begun_ = true;
    ++pages_;
    // One text entry per page, filled as drawObject paints.
    pageTexts_.emplace_back();
    l.y = 0;
    if (const ReportBand *header = l.t.band(ReportBand::Kind::PageHeader)) {
        drawBand(l, *header, 0, 0);
        l.y = header->height;
    }
}

int ReportRenderer::render(const ReportTemplate &t, const ReportData &data)
{
    // The painter is begun by the first render only, and a device that cannot be begun yields 0
    // pages. At 600 dpi, unit_ is 600 / 25.4, about 23.62 device units per millimetre.
    if (!painter_.isActive()) {
        if (!painter_.begin(&device_))
            return 0;
        unit_ = device_.logicalDpiX() / 25.4;
    }
    const int before = pages_;
    // For the default A4 template with 10 mm margins the body is 297 − 10 − 10 = 277 mm.
    Layout l{t, data, 0, t.pageHeight - t.top - t.bottom, 0};
    if (const ReportBand *header = t.band(ReportBand::Kind::PageHeader))
        l.headerHeight = header->height;
    startPage(l);
    // A band that does not fit goes to the next page, unless the page holds nothing else yet.
    const auto place = [&](double height) {
        // A band taller than the whole body is still drawn on the page it starts, running past the
        // bottom margin.
        if (l.y + height > l.bodyHeight + 1e-6 && l.y > l.headerHeight + 1e-6)
            startPage(l);
    };
    for (const ReportBand &band : t.bands) {
        if (band.kind == ReportBand::Kind::Data) {
            const auto set = data.sets.find(band.dataset);
            // A set the data lacks gives zero rows, so its band is not drawn; page header bands
            // are skipped here because startPage draws them.
            const int rows = set == data.sets.end() ? 0 : set->second.size();
            for (int r = 0; r < rows; ++r) {
                // With pageBreak, every row after the first starts a page; the first row still
                // goes through the fit check.
                if (band.pageBreak && r > 0)
                    startPage(l);
                else
                    place(band.height);
                drawBand(l, band, r, l.y);
                l.y += band.height;
            }
        } else if (band.kind == ReportBand::Kind::Summary) {
            place(band.height);
            drawBand(l, band, 0, l.y);
            l.y += band.height;
        }
    }
    // Only the pages made by this call, not those of earlier reports on the same device.
    return pages_ - before;
}

void ReportRenderer::drawBand(Layout &l, const ReportBand &band, int row, double y)
{
    for (const ReportObject &o : band.objects) {
        const QRectF box((l.t.left + o.x) * unit_, (l.t.top + y + o.y) * unit_, o.w * unit_, o.h * unit_);
        // Only data bands pass their set name; objects in other bands read row 0 of every set.
        drawObject(l, o, box, row, band.kind == ReportBand::Kind::Data ? band.dataset : QString());
    }
}

void ReportRenderer::drawObject(Layout &l, const ReportObject &o, const QRectF &box, int row, const QString &bandSet)
{
    // "print" offers only "time". The band's own set is read at the current row, other sets at row
    // 0, and an unknown set gives empty text.
    const auto value = [&](const QString &set, const QString &field) -> QString {
        if (set == u"print")
            return field == u"time" ? l.data.printTime : QString();
        const auto found = l.data.sets.find(set);
        if (found == l.data.sets.end())
            return QString();
        return reportFieldText(found->second, set == bandSet ? row : 0, field, o.format);
    };
    QPen pen(Qt::black);
    pen.setWidthF(RuleWidth * unit_);
    painter_.setPen(pen);
    switch (o.type) {
    case ReportObject::Type::Line:
        painter_.drawLine(box.topLeft(), box.bottomRight());
        return;
    case ReportObject::Type::Box:
        painter_.drawRect(box);
        return;
    case ReportObject::Type::Barcode: {
        const QString number = expandFields(o.text, value);
        if (const std::optional<Code39Bars> bars = code39Bars(number)) {
            // Each bar position is in modules; the box width is split evenly over the code's
            // module count. If no bars can be made, a message is drawn instead.
            const double module = box.width() / bars->width;
            for (const QRectF &b : bars->bars)
                painter_.fillRect(QRectF(box.left() + b.x() * module, box.top(), b.width() * module, box.height()),
                                  Qt::black);
        } else {
            const ReportFont f = o.font.value_or(l.t.font);
            painter_.setFont(printFont(f.family, f.size, f.bold));
            painter_.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("无法生成条码"));
        }
        return;
    }
    case ReportObject::Type::Text:
        break;
    }
    if (o.frame.contains(u'l'))
        painter_.drawLine(box.topLeft(), box.bottomLeft());
    if (o.frame.contains(u'r'))
        painter_.drawLine(box.topRight(), box.bottomRight());
    if (o.frame.contains(u't'))
        painter_.drawLine(box.topLeft(), box.topRight());
    if (o.frame.contains(u'b'))
        painter_.drawLine(box.bottomLeft(), box.bottomRight());
    QString text = expandFields(o.text, value);
    // Control characters become spaces so that fitting and the page text see a single line of
    // text.
    text.replace(u'\n', u' ').replace(u'\r', u' ').replace(u'\t', u' ');
    if (text.isEmpty())
        return;
    const ReportFont f = o.font.value_or(l.t.font);
    const QRectF inner = box.adjusted(Inset * unit_, 0, -Inset * unit_, 0);
    // As many lines as the box holds, a date or a number never broken or cut (textwrap.h).
    const BoxText fitted = fitTextToBox(text, printFont(f.family, f.size, f.bold), inner.width(), inner.height(), &device_);
    painter_.setFont(fitted.font);
    if (!pageTexts_.empty())
        pageTexts_.back() += fitted.lines.join(u' ') + u'\n';
    const double lineHeight = QFontMetricsF(fitted.font, &device_).lineSpacing();
    // The fitted lines are centred as a block in the box; TextDontClip lets a line still wider
    // than the box run past its sides.
    const double top = inner.center().y() - lineHeight * fitted.lines.size() / 2;
    for (qsizetype i = 0; i < fitted.lines.size(); ++i) {
        const QRectF lineBox(inner.left(), top + lineHeight * i, inner.width(), lineHeight);
        painter_.drawText(lineBox, int(o.align | Qt::AlignVCenter) | Qt::TextSingleLine | Qt::TextDontClip,
                          fitted.lines[i]);
    }
}

int renderReportToPdf(const ReportTemplate &t, const ReportData &data, const QString &path)
{
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setCreator(QStringLiteral("Qorvan进销存"));
    ReportRenderer::preparePage(writer, t);
    ReportRenderer r(writer);
    const int pages = r.render(t, data);
    // Painting must end before the writer is destroyed for the PDF to be complete.
    r.finish();
    return pages;
}

} // namespace qv
