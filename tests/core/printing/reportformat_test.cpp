/*
 * Checks the report formatting helpers against fixed inputs: money grouped to two decimals, field
 * text taken from a RowSet by a format string, one-pass replacement of [set.field] references,
 * parsing of the built-in templates, and Code 39 bars.
 */
#include "db/rowset.h"
#include "printing/code39.h"
#include "printing/reportformat.h"
#include "printing/reporttemplate.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {
// The parse result is dereferenced unchecked, so every literal passed here must parse.
Money m(const char *text) { return *Money::parse(QString::fromUtf8(text)); }
} // namespace

TEST(ReportFormat, TwoDecimalsWithThousandsRoundHalfAwayFromZero)
{
    // "999.995" carries into a new thousands group as 1,000.00; "-0.004" rounds to zero and prints
    // without a minus; "0.005" rounds up to 0.01.
    const std::pair<const char *, const char *> cases[] = {
        {"0", "0.00"},          {"12.5", "12.50"},     {"1234567", "1,234,567.00"}, {"999.995", "1,000.00"},
        {"-1234.5", "-1,234.50"}, {"-0.004", "0.00"},  {"0.005", "0.01"},           {"100", "100.00"},
        {"123456789012.3456", "123,456,789,012.35"}};
    for (const auto &[in, out] : cases)
        EXPECT_EQ(groupedTwoDecimals(m(in)), QString::fromUtf8(out)) << in;
}

TEST(ReportFormat, FieldsFormatMoneyColumnsAndLeaveTextAlone)
{
    RowSet set;
    set.columns = {{"thePrice", RowSet::Kind::Money}, {"theCount", RowSet::Kind::Money}, {"theName"}, {"theBH"}};
    set.rows = {{m("1234.5").toDb(), m("2.5").toDb(), QStringLiteral("12.5"), 3}};
    // "%2.2n" gives grouped two decimals, while an empty format gives the plain stored value, as
    // the next lines show.
    EXPECT_EQ(reportFieldText(set, 0, "thePrice", "%2.2n"), "1,234.50");
    EXPECT_EQ(reportFieldText(set, 0, "theCount", "%g"), "2.5");
    EXPECT_EQ(reportFieldText(set, 0, "thePrice", ""), "1234.5");
    EXPECT_EQ(reportFieldText(set, 0, "theName", ""), "12.5");
    // An integer field takes the money format too, so 3 becomes 3.00.
    EXPECT_EQ(reportFieldText(set, 0, "theBH", "%2.2n"), "3.00");
    // An unknown field and a row index past the end both give an empty string.
    EXPECT_EQ(reportFieldText(set, 0, "missing", ""), "");
    EXPECT_EQ(reportFieldText(set, 1, "theName", ""), "");
}

// Typed values are put in once: brackets and quotes in them print as typed.
TEST(ReportFormat, FieldReferencesAreReplacedOnceAndOtherBracketsStay)
{
    // Every reference other than header.MName yields "?", so any replacement is visible.
    const auto value = [](const QString &set, const QString &field) {
        return set == u"header" && field == u"MName" ? QStringLiteral("O'Neil [header.theNum] \"甲\"") : QStringLiteral("?");
    };
    // The inserted value holds its own reference, and it is not expanded again.
    EXPECT_EQ(expandFields("供应商：[header.MName]", value), "供应商：O'Neil [header.theNum] \"甲\"");
    // Only "[x.y]" is replaced; "[a]", "[1.2]" and a lone "[" stay as they are.
    EXPECT_EQ(expandFields("[a] [x.y] [1.2] [", value), "[a] ? [1.2] [");
}

TEST(ReportTemplate, BuiltInTemplatesAllParse)
{
    // Each of the fourteen names must map to Print/<name>.rf3 and have at least one band.
    for (const char *name : {"cg", "ct", "fk", "xs", "xs1", "xt", "sk", "bs", "by", "db", "xsp", "xssk", "cgfk", "tm"}) {
        const ReportTemplate &t = builtInTemplate(QString::fromLatin1(name));
        EXPECT_EQ(t.name, QString::fromLatin1(name));
        EXPECT_EQ(t.fileName, QStringLiteral("Print/%1.rf3").arg(QString::fromLatin1(name)));
        EXPECT_FALSE(t.bands.empty()) << name;
    }
    const ReportTemplate &cg = builtInTemplate("cg");
    EXPECT_EQ(cg.pageWidth, 210);
    EXPECT_EQ(cg.left, 10);
    EXPECT_EQ(cg.band(ReportBand::Kind::PageHeader)->height, 27);
    const ReportTemplate &xsp = builtInTemplate("xsp");
    EXPECT_EQ(xsp.left, 6);
    EXPECT_EQ(xsp.band(ReportBand::Kind::Data)->height, 8);
    // An unknown template name throws rather than returning, while a band of unknown kind or a
    // text that is not JSON makes parseReportTemplate fail.
    EXPECT_THROW(builtInTemplate("nope"), std::runtime_error);
    EXPECT_FALSE(parseReportTemplate("{\"bands\":[{\"kind\":\"odd\",\"height\":5}]}"));
    EXPECT_FALSE(parseReportTemplate("not json"));
}

// Code 39 with bars of one or two modules only, and nothing for what it cannot hold.
TEST(Code39, BarsAreNarrowOrTwiceAsWide)
{
    const std::optional<Code39Bars> bars = code39Bars("2403150001");
    ASSERT_TRUE(bars);
    // 12 characters with start and stop, 5 bars each; 13 modules a character less the last gap.
    EXPECT_EQ(bars->bars.size(), 60u);
    EXPECT_DOUBLE_EQ(bars->width, 12 * 13 - 1);
    for (const QRectF &b : bars->bars)
        EXPECT_TRUE(qFuzzyCompare(b.width(), 1.0) || qFuzzyCompare(b.width(), 2.0)) << b.width();
    // The empty string, lower case letters, Chinese characters and the underscore are all refused.
    for (const char *bad : {"", "ab12", "螺丝01", "A_B"})
        EXPECT_FALSE(code39Bars(QString::fromUtf8(bad))) << bad;
    // Upper case letters, digits, the space and the marks - . $ / + % are all accepted.
    EXPECT_TRUE(code39Bars("A-B.C $/+%"));
}
