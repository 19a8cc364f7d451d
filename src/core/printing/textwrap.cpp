#include "printing/textwrap.h"

#include <QFontMetricsF>

#include <algorithm>
#include <vector>

namespace qv {

namespace {

// Chinese punctuation that closes (stays at the end of a line) or opens (stays at the start).
bool closes(QChar c) { return QStringView(u"，。、；：！？）》」』】〕”’…·％").contains(c); }
bool opens(QChar c) { return QStringView(u"（《「『【〔“‘").contains(c); }
// Characters of Chinese and other wide scripts, and Chinese punctuation: each a piece of its own.
bool isWide(QChar c) { return c.unicode() >= 0x2E80 || closes(c) || opens(c); }

} // namespace

QStringList unbreakablePieces(const QString &text)
{
    QStringList pieces;
    bool glueNext = false; // the last piece ended with an opening mark
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        QString piece;
        if (c.isSpace()) {
            while (i < text.size() && text.at(i).isSpace())
                piece += text.at(i++);
            pieces << piece;
            glueNext = false;
            continue;
        }
        if (isWide(c)) {
            // One character (both halves of a surrogate pair).
            piece = text.mid(i, c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1);
            i += piece.size();
        } else {
            while (i < text.size() && !text.at(i).isSpace() && !isWide(text.at(i)))
                piece += text.at(i++);
        }
        if (!pieces.isEmpty() && (glueNext || (piece.size() == 1 && closes(piece.at(0)))) &&
            !pieces.last().at(0).isSpace())
            pieces.last() += piece;
        else
            pieces << piece;
        glueNext = opens(piece.back());
    }
    return pieces;
}

BoxText fitTextToBox(const QString &text, const QFont &font, double width, double height, QPaintDevice *device)
{
    BoxText out{{}, font};
    QFontMetricsF fm(out.font, device);
    if (fm.horizontalAdvance(text) <= width) {
        out.lines << text;
        return out;
    }
    const QStringList pieces = unbreakablePieces(text);
    // The widest piece decides the font: a piece is never broken.
    double widest = 0;
    for (const QString &p : pieces)
        if (!p.at(0).isSpace())
            widest = std::max(widest, fm.horizontalAdvance(p));
    if (widest > width) {
        out.font.setPointSizeF(std::max(1.0, out.font.pointSizeF() * width / widest * 0.98));
        fm = QFontMetricsF(out.font, device);
        if (fm.horizontalAdvance(text) <= width) {
            out.lines << text;
            return out;
        }
    }
    const int maxLines = std::max(1, int((height + 1e-6) / fm.lineSpacing()));
    // Each piece measured once: the print fonts have no kerning, so a line is as wide as its
    // pieces together.
    std::vector<double> widths;
    widths.reserve(size_t(pieces.size()));
    for (const QString &p : pieces)
        widths.push_back(fm.horizontalAdvance(p));
    qsizetype at = 0;
    while (at < pieces.size() && out.lines.size() < maxLines) {
        while (at < pieces.size() && pieces[at].at(0).isSpace())
            ++at; // a line never starts with blanks
        if (at == pieces.size())
            break;
        QString line = pieces[at];
        double used = widths[size_t(at)];
        qsizetype end = at + 1;
        for (; end < pieces.size() && used + widths[size_t(end)] <= width; ++end) {
            used += widths[size_t(end)];
            line += pieces[end];
        }
        out.lines << line.trimmed();
        at = end;
    }
    return out;
}

} // namespace qv
