/*
 * Checks the fixed-point Money type: reading text into it and printing it back in shortest form,
 * refusing malformed text, exact decimal sums, and rounding of products, quotients, percentages
 * and line amounts. It also checks errors at the edges of the range. Values keep at most four
 * decimals, so a fifth decimal is rounded half away from zero, and toString drops trailing zeros
 * and a leading plus. Money::read says why text failed (empty, not a number, out of range), while
 * parse folds all of those into an empty optional. Arithmetic that leaves the range throws
 * MoneyOverflow.
 */
#include "common/money.h"

#include <gtest/gtest.h>

using qv::Money;

TEST(Money, ParsesAndPrintsInGeneralForm)
{
    struct Case { const char *in; const char *out; };
    // Each pair is text in and the expected print. '1.23456' rounds at the fourth decimal to
    // 1.2346, and '-1.23455' rounds away from zero to -1.2346. Leading zeros, a plus sign and
    // surrounding spaces are dropped.
    const Case cases[] = {
        {"12.5", "12.5"}, {"3", "3"}, {"-250", "-250"}, {".25", "0.25"}, {"0.0001", "0.0001"},
        {"1.23456", "1.2346"}, {"-1.23455", "-1.2346"}, {"007.10", "7.1"}, {"+4", "4"}, {" 5 ", "5"},
    };
    for (const Case &c : cases) {
        const auto m = Money::parse(QString::fromUtf8(c.in));
        ASSERT_TRUE(m.has_value()) << c.in;
        EXPECT_EQ(m->toString(), QString::fromUtf8(c.out)) << c.in;
    }
}

TEST(Money, RefusesTextThatIsNoNumber)
{
    // Exponents, thousands separators, doubled signs, a lone sign or point, and trailing letters
    // are all refused.
    for (const char *bad : {"", ".", "1.2.3", "abc", "1,000", "--1", "1e3", "-", "12a"})
        EXPECT_FALSE(Money::parse(QString::fromUtf8(bad)).has_value()) << bad;
    // parseOrZero turns empty text into zero but still refuses malformed text.
    EXPECT_EQ(Money::parseOrZero(QString())->raw(), 0);
    EXPECT_FALSE(Money::parseOrZero(QStringLiteral("1.2.3")).has_value());
}

TEST(Money, TenReceiptsOfOneTenthSettleABalanceOfOneToExactlyZero)
{
    // 0.1 is held exactly, so ten subtractions from 1 land on zero with no binary-float residue
    // left over.
    Money balance = Money::units(1);
    const Money receipt = *Money::parse(QStringLiteral("0.1"));
    for (int i = 0; i < 10; ++i)
        balance -= receipt;
    EXPECT_TRUE(balance.isZero());
    EXPECT_EQ(balance.toString(), QStringLiteral("0"));
}

TEST(Money, ProductsQuotientsAndPercentagesRoundHalfAwayFromZero)
{
    const auto m = [](const char *s) { return *Money::parse(QString::fromUtf8(s)); };
    EXPECT_EQ((m("2.5") * m("3")).toString(), QStringLiteral("7.5"));
    // 0.0001 x 0.5 = 0.00005 is half a last-place unit, which rounds away from zero to 0.0001; the
    // negative case gives -0.0001.
    EXPECT_EQ((m("0.0001") * m("0.5")).toString(), QStringLiteral("0.0001"));
    EXPECT_EQ((m("-0.0001") * m("0.5")).toString(), QStringLiteral("-0.0001"));
    // 10/3 = 3.33333… rounds down to 3.3333, while 20/3 = 6.66666… rounds up to 6.6667.
    EXPECT_EQ((m("10") / m("3")).toString(), QStringLiteral("3.3333"));
    EXPECT_EQ((m("20") / m("3")).toString(), QStringLiteral("6.6667"));
    // Division by zero yields zero rather than throwing.
    EXPECT_EQ((m("1") / m("0")).toString(), QStringLiteral("0"));
    // 90 percent of 9.99 is exactly 8.991; 10 percent of 0.0005 is 0.00005, which rounds up to
    // 0.0001.
    EXPECT_EQ(m("9.99").percent(90).toString(), QStringLiteral("8.991"));
    EXPECT_EQ(m("0.0005").percent(10).toString(), QStringLiteral("0.0001"));
    // fromDouble rounds to four decimals, so the 0.30000000000000004 that binary floating point
    // gives prints as 0.3.
    EXPECT_EQ(Money::fromDouble(0.1 + 0.2).toString(), QStringLiteral("0.3"));
}

TEST(Money, LineAmountsRoundOnceAtTheEnd)
{
    const auto m = [](const char *s) { return *Money::parse(QString::fromUtf8(s)); };
    EXPECT_EQ(Money::lineAmount(m("9.99"), m("3")).toString(), QStringLiteral("29.97"));
    // The third argument is the percent paid: 9.99 x 3 x 90% = 26.973.
    EXPECT_EQ(Money::lineAmount(m("9.99"), m("3"), 90).toString(), QStringLiteral("26.973"));
    // 0.3333 x 0.3333 = 0.11108889: one rounding gives 0.1111; the discount does not round twice.
    EXPECT_EQ(Money::lineAmount(m("0.3333"), m("0.3333"), 85).toString(), QStringLiteral("0.0944"));
    // A percent of 0 makes the amount zero, so the number is the share paid, not the share taken
    // off.
    EXPECT_EQ(Money::lineAmount(m("12.5"), m("2"), 0).toString(), QStringLiteral("0"));
}

// "922337203685477.9" typed as an opening balance was stored as −922337203685477.2616: text
// past the column's range wrapped. It reads as out of range now, at both ends.
TEST(Money, TextAtAndPastTheRange)
{
    struct Case { const char *in; Money::Reading reading; const char *out; };
    // The largest value is 922337203685477.5807 at either sign. A fifth decimal of 4 rounds back
    // inside that bound, while a fifth decimal of 5 rounds past it and reads as out of range.
    const Case cases[] = {
        {"922337203685477.5807", Money::Reading::Number, "922337203685477.5807"},
        {"-922337203685477.5807", Money::Reading::Number, "-922337203685477.5807"},
        {"922337203685477.5808", Money::Reading::OutOfRange, nullptr},
        {"922337203685477.9", Money::Reading::OutOfRange, nullptr},
        {"-922337203685477.5808", Money::Reading::OutOfRange, nullptr},
        {"922337203685477.58074", Money::Reading::Number, "922337203685477.5807"},
        {"922337203685477.58075", Money::Reading::OutOfRange, nullptr},
        {"99999999999999999999999999999", Money::Reading::OutOfRange, nullptr},
        {"", Money::Reading::Empty, nullptr},
        {"1.2.3", Money::Reading::NotANumber, nullptr},
    };
    for (const Case &c : cases) {
        Money m;
        EXPECT_EQ(Money::read(QString::fromUtf8(c.in), m), c.reading) << c.in;
        // A case with no expected print must also be refused by parse, so read and parse agree on
        // what fails.
        if (c.out)
            EXPECT_EQ(m.toString(), QString::fromUtf8(c.out)) << c.in;
        else
            EXPECT_FALSE(Money::parse(QString::fromUtf8(c.in)).has_value()) << c.in;
    }
}

// Arithmetic that leaves the range is an error, never a wrapped number.
TEST(Money, ArithmeticPastTheRangeThrows)
{
    const Money max = Money::fromRaw(Money::MaxRaw);
    const Money tenth = *Money::parse(QStringLiteral("0.0001"));
    // Stepping just under the maximum and back is exact, and negating the maximum stays in range
    // because the range is symmetric.
    EXPECT_EQ((max - tenth + tenth), max);
    EXPECT_EQ((-max).toString(), QStringLiteral("-922337203685477.5807"));
    EXPECT_THROW(max + tenth, qv::MoneyOverflow);
    EXPECT_THROW(-max - tenth, qv::MoneyOverflow);
    EXPECT_THROW({ Money m = max; m += tenth; }, qv::MoneyOverflow);
    EXPECT_THROW(max * Money::units(2), qv::MoneyOverflow);
    EXPECT_THROW(max / tenth, qv::MoneyOverflow);
    EXPECT_THROW(max.percent(101), qv::MoneyOverflow);
    EXPECT_THROW(Money::lineAmount(max, Money::units(2), 100), qv::MoneyOverflow);
    // units takes whole units, and 922337203685478 is one past the largest whole number the range
    // holds.
    EXPECT_THROW(Money::units(922337203685478), qv::MoneyOverflow);
    // 1e15 is above the maximum of about 9.2e14.
    EXPECT_THROW(Money::fromDouble(1e15), qv::MoneyOverflow);
    // NaN has no value in the range and is reported as overflow as well.
    EXPECT_THROW(Money::fromDouble(std::nan("")), qv::MoneyOverflow);
    // A large negative double with an exact binary fraction converts without loss.
    EXPECT_EQ(Money::fromDouble(-922337203685.25).toString(), QStringLiteral("-922337203685.25"));
}
