/*
 * Turns row values into the text a report prints, and substitutes "[dataset.field]" references in
 * template text through a caller's lookup function. reportFieldText applies the "%2.2n" format
 * through groupedTwoDecimals and leaves every other format to RowSet::text.
 */
#include "printing/reportformat.h"

#include "db/rowset.h"

#include <QRegularExpression>

namespace qv {

QString groupedTwoDecimals(Money value)
{
    // Round half away from zero to hundredths, then group the whole part by thousands.
    const std::int64_t raw = value.raw();
    const bool negative = raw < 0;
    // Negating in 128 bits keeps the most negative 64-bit value from overflowing.
    const unsigned __int128 magnitude = negative ? static_cast<unsigned __int128>(-static_cast<__int128>(raw))
                                                 : static_cast<unsigned __int128>(raw);
    // Raw counts ten-thousandths: raw 12345678 gives (12345678 + 50) / 100 = 123457 cents, so
    // whole 1234 and fraction 57, printed as "1,234.57".
    const unsigned __int128 cents = (magnitude + 50) / 100;
    const std::uint64_t whole = std::uint64_t(cents / 100);
    const int fraction = int(cents % 100);
    QString digits = QString::number(whole);
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    QString s = digits + u'.' + QString::number(fraction).rightJustified(2, u'0');
    // A negative that rounds to nothing, such as raw -40 (0 cents), prints as "0.00" without a
    // sign.
    return negative && cents != 0 ? u'-' + s : s;
}

QString reportFieldText(const RowSet &set, int row, const QString &field, const QString &format)
{
    const int col = set.column(field);
    // An unknown field, a row out of range or a null value all print as empty.
    if (col < 0 || row < 0 || row >= set.size())
        return QString();
    const QVariant &v = set.rows[row][col];
    if (v.isNull())
        return QString();
    const bool isMoney = set.columns[col].kind == RowSet::Kind::Money;
    if (format == u"%2.2n") {
        if (isMoney)
            return groupedTwoDecimals(Money::fromDb(v));
        bool ok = false;
        const double d = v.toDouble(&ok);
        // A non-money column is read as a double; text that is not a number prints unchanged.
        return ok ? groupedTwoDecimals(Money::fromDouble(d)) : v.toString();
    }
    return set.text(row, col);
}

QString expandFields(const QString &text, const std::function<QString(const QString &, const QString &)> &value)
{
    static const QRegularExpression ref(QStringLiteral("\\[([A-Za-z_][A-Za-z0-9_]*)\\.([A-Za-z_][A-Za-z0-9_]*)\\]"));
    QString out;
    qsizetype from = 0;
    for (auto it = ref.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The text between matches is copied as it stands, and each value is appended without
        // being scanned again.
        out += QStringView(text).mid(from, m.capturedStart() - from);
        out += value(m.captured(1), m.captured(2));
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

} // namespace qv
