#pragma once

#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace qv {

// Arithmetic whose result a money column cannot hold. Never a wrong number instead: the action
// stops, and what it wrote inside its transaction is rolled back.
class MoneyOverflow : public std::overflow_error {
public:
    MoneyOverflow() : std::overflow_error("money overflow") {}
    static QString message() { return QStringLiteral("金额或数量超出范围，本次操作没有保存。"); }
};

// An exact amount, price or quantity with four decimal places, held as a whole number of
// ten-thousandths. Every money and quantity column of the database stores this raw number,
// so sums, differences and comparisons with zero are exact.
class Money {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(std::int64_t raw) { Money m; m.raw_ = raw; return m; }
    static constexpr Money units(std::int64_t whole) { return fromRaw(checked(__int128(whole) * Scale)); }
    // Rounds half away from zero to four places; a value outside the range throws MoneyOverflow.
    static Money fromDouble(double v);
    // What typed text reads as.
    enum class Reading { Number, Empty, NotANumber, OutOfRange };
    // Reads "12", "-3.5", ".25" ("1e3" is not a number); more than four decimals are rounded.
    // Text beyond what a money column holds (about ±922 trillion) is OutOfRange, never wrapped.
    static Reading read(const QString &text, Money &out);
    // The number, or nothing for empty, malformed or out-of-range text.
    static std::optional<Money> parse(const QString &text);
    // Like parse, but empty text reads as zero (the rule for optional number fields).
    static std::optional<Money> parseOrZero(const QString &text);
    // The database value of a money column (null reads as zero).
    static Money fromDb(const QVariant &v)
    {
        // Money columns hold whole numbers: read them without a conversion (long lists sum
        // hundreds of thousands of them).
        if (v.typeId() == QMetaType::LongLong)
            return fromRaw(*static_cast<const qlonglong *>(v.constData()));
        return fromRaw(v.isNull() ? 0 : v.toLongLong());
    }

    constexpr std::int64_t raw() const { return raw_; }
    QVariant toDb() const { return QVariant(qlonglong(raw_)); }
    double toDouble() const { return double(raw_) / Scale; }
    // General number text: "." decimal point, no grouping, no trailing zeros (12.5, 3, -250).
    QString toString() const;

    constexpr bool isZero() const { return raw_ == 0; }
    constexpr bool isNegative() const { return raw_ < 0; }

    // Sums, differences and products that leave the range throw MoneyOverflow.
    constexpr Money operator-() const { return fromRaw(checked(-__int128(raw_))); }
    constexpr Money operator+(Money o) const { return fromRaw(checked(__int128(raw_) + o.raw_)); }
    constexpr Money operator-(Money o) const { return fromRaw(checked(__int128(raw_) - o.raw_)); }
    Money &operator+=(Money o) { return *this = *this + o; }
    Money &operator-=(Money o) { return *this = *this - o; }
    // Product of two four-place values, rounded half away from zero to four places.
    Money operator*(Money o) const;
    // Quotient rounded half away from zero to four places; division by zero is the caller's
    // business and gives zero.
    Money operator/(Money o) const;
    // Scales by a whole percentage (discounts): value * percent / 100, rounded.
    Money percent(std::int64_t pct) const;
    // Amount of a document line: price x quantity x discount / 100, rounded once.
    static Money lineAmount(Money price, Money quantity, std::int64_t discountPct = 100);

    constexpr auto operator<=>(const Money &) const = default;

    // The range is symmetric, so that negating a value always fits.
    static constexpr std::int64_t MaxRaw = INT64_MAX;
    static constexpr std::int64_t checked(__int128 raw)
    {
        if (raw > MaxRaw || raw < -MaxRaw)
            throw MoneyOverflow();
        return std::int64_t(raw);
    }

private:
    std::int64_t raw_ = 0;
};

} // namespace qv
