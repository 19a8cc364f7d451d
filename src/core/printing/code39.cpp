/*
 * Checks a text against the Code 39 character set and, when it fits, has zint lay the symbol out
 * as vector rectangles. These are then rescaled so the narrowest bar is one unit wide and the
 * leftmost bar starts at zero.
 */
#include "printing/code39.h"

#include <zint.h>

#include <memory>

namespace qv {

bool fitsCode39(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || u == u' ' || u == u'-' ||
                        u == u'.' || u == u'$' || u == u'/' || u == u'+' || u == u'%';
        if (!ok)
            return false;
    }
    return true;
}

std::optional<Code39Bars> code39Bars(const QString &text)
{
    if (!fitsCode39(text))
        return std::nullopt;
    // The deleter frees the zint symbol on every return below.
    const std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol)
        return std::nullopt;
    symbol->symbology = BARCODE_CODE39;
    symbol->show_hrt = 0; // the number is printed by the label itself, without the "*" of start and stop
    symbol->whitespace_width = 0;
    // Latin-1 loses nothing here, because fitsCode39 lets through only ASCII.
    const QByteArray data = text.toLatin1();
    // A result below ZINT_ERROR, a warning, still gives a symbol.
    if (ZBarcode_Encode_and_Buffer_Vector(symbol.get(), reinterpret_cast<const unsigned char *>(data.constData()),
                                          int(data.size()), 0) >= ZINT_ERROR)
        return std::nullopt;
    const zint_vector *v = symbol->vector;
    if (!v || !v->rectangles)
        return std::nullopt;
    // Zint draws at its own scale; bring every bar to modules, the narrowest bar being one.
    double narrow = 0, left = v->rectangles->x, right = left;
    // Example: bars drawn 2 and 4 wide, the first at x 10, become widths 1 and 2 with the first at
    // x 0.
    for (const zint_vector_rect *r = v->rectangles; r; r = r->next) {
        if (narrow == 0 || r->width < narrow)
            narrow = r->width;
        left = std::min<double>(left, r->x);
        right = std::max<double>(right, r->x + r->width);
    }
    Code39Bars out;
    for (const zint_vector_rect *r = v->rectangles; r; r = r->next)
        out.bars.emplace_back((r->x - left) / narrow, 0.0, r->width / narrow, 1.0);
    out.width = (right - left) / narrow;
    return out;
}

} // namespace qv
