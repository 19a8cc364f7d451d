#pragma once

#include <QFont>
#include <QStringList>

class QPaintDevice;

namespace qv {

// A text laid out in the box of a form: as many lines as the box holds, broken between
// characters of Chinese text and at blanks, never inside a run of Latin letters, digits and
// their marks ("2026-01-15", "1,234.50", "M6x20", "XS240315-0001"): a date or a number is
// printed whole or not at all. A run wider than the box makes the font smaller until it fits.
// What the box cannot hold after its last line is left out, whole runs at a time.
struct BoxText {
    QStringList lines;
    QFont font;
};

// The pieces a text breaks into: a Chinese character (with the punctuation that may not start
// or end a line kept beside it), a run of Latin letters, digits and marks, or blanks.
QStringList unbreakablePieces(const QString &text);

BoxText fitTextToBox(const QString &text, const QFont &font, double width, double height, QPaintDevice *device);

} // namespace qv
