/*
 * Rounding, parsing and formatting for the fixed-point money type, which works on raw
 * ten-thousandths. Products and quotients are widened to 128 bits and divided through roundDiv.
 * Money::checked then tests the range, so a result that does not fit throws MoneyOverflow instead
 * of wrapping.
 */
#include "common/money.h"

#include <cmath>

namespace qv {

namespace {

// Divides rounding half away from zero; works on 128-bit to keep products exact. The
// quotient must fit a money column.
std::int64_t roundDiv(__int128 num, __int128 den)
{
    // A zero divisor gives zero instead of trapping.
    if (den == 0)
        return 0;
    // Making the divisor positive lets the rounding step take its direction from num alone.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    __int128 q = num / den;
    __int128 r = num % den;
    if (r < 0)
        r = -r;
    // Rounds half away from zero: -7/2 gives q -3 and remainder 1, and 2*1 >= 2 moves q to -4.
    if (2 * r >= den)
        q += (num < 0) ? -1 : 1;
    return Money::checked(q);
}

} // namespace

Money Money::fromDouble(double v)
{
    // For example, 1.23456 scales to 12345.6 and rounds to 12346.
    const double scaled = std::round(v * Scale);
    // 2^63 is the first double past the range; NaN fails every comparison.
    if (!(scaled > -9223372036854775808.0 && scaled < 9223372036854775808.0))
        throw MoneyOverflow();
    return fromRaw(checked(static_cast<__int128>(scaled)));
}

std::optional<Money> Money::parse(const QString &text)
{
    Money m;
    if (read(text, m) != Reading::Number)
        return std::nullopt;
    return m;
}

Money::Reading Money::read(const QString &input, Money &out)
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return Reading::Empty;
    int i = 0;
    bool negative = false;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        ++i;
    }
    __int128 whole = 0;
    __int128 frac = 0;
    int fracDigits = 0;
    int digits = 0;
    bool point = false;
    int roundDigit = -1;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.') {
            if (point)
                return Reading::NotANumber;
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return Reading::NotANumber;
        const int d = c.unicode() - u'0';
        ++digits;
        if (!point) {
            // Kept from growing without end; the range itself is checked below.
            if (whole <= MaxRaw)
                whole = whole * 10 + d;
        } else if (fracDigits < 4) {
            frac = frac * 10 + d;
            ++fracDigits;
        } else if (roundDigit < 0) {
            roundDigit = d;
        }
    }
    // A lone sign or point, such as "-" or ".", has no digit and is not a number.
    if (digits == 0)
        return Reading::NotANumber;
    // Pads short fractions: ".25" gives frac 25, then 2500.
    while (fracDigits < 4) {
        frac *= 10;
        ++fracDigits;
    }
    __int128 raw = whole * Scale + frac;
    if (roundDigit >= 5)
        raw += 1;
    if (raw > MaxRaw)
        return Reading::OutOfRange;
    out = fromRaw(static_cast<std::int64_t>(negative ? -raw : raw));
    return Reading::Number;
}

std::optional<Money> Money::parseOrZero(const QString &text)
{
    if (text.trimmed().isEmpty())
        return Money();
    return parse(text);
}

QString Money::toString() const
{
    const bool neg = raw_ < 0;
    // Takes the magnitude as unsigned without negating the signed value directly.
    const std::uint64_t a = neg ? std::uint64_t(-(raw_ + 1)) + 1 : std::uint64_t(raw_);
    QString s = QString::number(a / Scale);
    std::uint64_t frac = a % Scale;
    if (frac != 0) {
        // Raw 125000 gives "12" and frac 5000, padded to "5000" and trimmed to "5", so "12.5". Raw
        // 3 gives "0.0003".
        QString f = QString::number(frac).rightJustified(4, u'0');
        while (f.endsWith(u'0'))
            f.chop(1);
        s += u'.' + f;
    }
    return neg ? u'-' + s : s;
}

Money Money::operator*(Money o) const
{
    // Both raws carry the scale, so one Scale is divided out.
    return fromRaw(roundDiv(__int128(raw_) * o.raw_, Scale));
}

Money Money::operator/(Money o) const
{
    return fromRaw(roundDiv(__int128(raw_) * Scale, o.raw_));
}

Money Money::percent(std::int64_t pct) const
{
    return fromRaw(roundDiv(__int128(raw_) * pct, 100));
}

Money Money::lineAmount(Money price, Money quantity, std::int64_t discountPct)
{
    // Price 2.5 (25000) x quantity 3 (30000) x 90 gives 67,500,000,000. Divided by 1,000,000 that
    // is 67500, or 6.75, rounded only once.
    return fromRaw(roundDiv(__int128(price.raw_) * quantity.raw_ * discountPct, __int128(Scale) * 100));
}

} // namespace qv
