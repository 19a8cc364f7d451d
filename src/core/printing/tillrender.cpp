#include "printing/tillrender.h"

#include "printing/printfonts.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

namespace qv {

int renderTillReceipt(QPagedPaintDevice &device, const QStringList &lines)
{
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    // "黑体" with Latin letters, digits and blanks of one width, as the till fonts have them: the
    // padded price, quantity and amount columns line up.
    QFont font = printFont(QStringLiteral("黑体"), 9);
    font.setFamily(QStringLiteral("WenQuanYi Micro Hei Mono"));
    painter.setFont(font);
    const QFontMetricsF fm(font, &device);
    const double margin = device.logicalDpiX() / 25.4 * 2; // 2 mm, what a till printer leaves anyway
    const double bottom = device.height() - margin;
    double y = margin;
    int pages = 1;
    for (const QString &line : lines) {
        if (y + fm.height() > bottom) {
            device.newPage();
            ++pages;
            y = margin;
        }
        painter.drawText(QPointF(margin, y + fm.ascent()), line);
        y += fm.lineSpacing();
    }
    painter.end();
    return pages;
}

} // namespace qv
