#include "printing/printfonts.h"

namespace qv {

QString printFontFamily(const QString &face)
{
    if (face == u"黑体")
        return QStringLiteral("WenQuanYi Micro Hei");
    if (face == u"宋体")
        return QStringLiteral("AR PL UMing CN");
    return face;
}

QFont printFont(const QString &face, double points, bool bold)
{
    QFont f(printFontFamily(face));
    f.setPointSizeF(points);
    f.setBold(bold);
    // Kerning moves glyphs off the positions the PDF text layer reports.
    f.setKerning(false);
    return f;
}

} // namespace qv
