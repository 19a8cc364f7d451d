#pragma once

#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

namespace qv {

// The bars of a Code 39 symbol (start and stop characters included, no quiet zone), in modules:
// a narrow bar is one module wide, a wide bar two (wide-to-narrow ratio 2).
struct Code39Bars {
    std::vector<QRectF> bars; // x and width in modules, y 0 and height 1
    double width = 0;         // the whole symbol, in modules
};

// Code 39 holds 0-9, A-Z, space and - . $ / + % only. A goods number with anything else
// (lower-case letters, Chinese) has no barcode: changing it to fit would print a code that
// scans as another goods number.
bool fitsCode39(const QString &text);

// The symbol for `text`, or nothing when the text is empty or does not fit Code 39.
std::optional<Code39Bars> code39Bars(const QString &text);

} // namespace qv
