#include "text/texttopy.h"

#include "text/pinyinphrases.h"

#include <gtest/gtest.h>

#include <algorithm>

using qv::PinyinOptions;
using qv::TextToPY;

namespace {

struct Case { const char *text; const char *code; };

void expectCodes(std::initializer_list<Case> cases, PinyinOptions options = {})
{
    for (const Case &c : cases)
        EXPECT_EQ(TextToPY(QString::fromUtf8(c.text), options), QString::fromUtf8(c.code))
            << c.text;
}

} // namespace

TEST(TextToPY, GivesInitialsOfIdeographsAndUpperCaseAscii)
{
    expectCodes({
        {"苹果", "PG"},
        {"iPhone 12 手机", "IPHONE12SJ"},
        {"绿茶 500ml", "LC500ML"},
        {"康师傅红烧牛肉面", "KSFHSNRM"},
        {"", ""},
    });
}

TEST(TextToPY, ReadsSymbolRowsForTheirLetters)
{
    expectCodes({
        {"ⅲ号Ａ-β", "3HAB"},
        // Numbered forms give the number they show.
        {"①", "1"}, {"⑩", "10"}, {"⒛", "20"}, {"⑴", "1"}, {"⒇", "20"}, {"ⅹ", "10"},
        {"㈠㈩", "110"}, {"Ⅻ", "12"},
        // Full-width letters and digits keep their case; full-width punctuation gives nothing.
        {"ＡＢｃ１２", "ABc12"}, {"（）＋", ""},
        // Greek letters give their Latin transliteration.
        {"Ω", "O"}, {"Θ", "TH"}, {"Ψ", "PS"}, {"Φχ", "PHKH"}, {"αβγ", "ABG"},
        // Cells of the numbered-form and Greek rows that hold neither.
        {"︵", "?"}, {"ΑΩ︵", "AO?"},
    });
}

TEST(TextToPY, CharacterWithoutReadingGivesQuestionMark)
{
    // Chinese punctuation, pinyin letters, bopomofo and the 〇 of the symbol rows have no reading;
    // the question mark shows the user a character the code does not cover.
    expectCodes({
        {"※", "?"}, {"ā", "?"}, {"ㄅ", "?"}, {"〇", "?"}, {"苹果、", "PG?"}, {"“茶”", "?C?"},
    });
}

TEST(TextToPY, OtherCharactersAreSkippedUnlessKept)
{
    // 🍎 is not in GBK at all; € is GBK's single byte 0x80.
    const Case skipped[] = {{"a-b c.", "ABC"}, {"🍎苹果", "PG"}, {"5€", "5"}};
    const Case kept[] = {{"a-b c.", "A-B C."}, {"🍎苹果", "?PG"}, {"5€", "5€"}};
    for (const Case &c : skipped)
        EXPECT_EQ(TextToPY(QString::fromUtf8(c.text)), QString::fromUtf8(c.code)) << c.text;
    for (const Case &c : kept)
        EXPECT_EQ(TextToPY(QString::fromUtf8(c.text), {.keepOthers = true}),
                  QString::fromUtf8(c.code))
            << c.text;
    // Keeping others leaves ideographs, symbols and cells without reading as they were.
    EXPECT_EQ(TextToPY(QStringLiteral("ⅲ号、x"), {.keepOthers = true}), QStringLiteral("3H?X"));
}

TEST(TextToPY, WholeSyllablesOption)
{
    expectCodes({
        {"苹果", "PINGGUO"},
        {"装", "ZHUANG"},
        {"绿", "LV"},
        {"略", "LUE"},
        {"女", "NV"},
        {"嗯", "N"},
        {"银行 A1", "YINXINGA1"},
        {"Ⅻ号β", "12HAOB"},
    }, {.wholeSyllables = true});
}

TEST(TextToPY, CodeIsCutToMaxLength)
{
    const QString letters(300, u'x');
    EXPECT_EQ(TextToPY(letters), QString(255, u'X'));
    EXPECT_EQ(TextToPY(letters, {}, 10), QString(10, u'X'));
    EXPECT_EQ(TextToPY(QStringLiteral("苹果"), {.wholeSyllables = true}, 5), QStringLiteral("PINGG"));
    EXPECT_EQ(TextToPY(QStringLiteral("⒛⒛"), {}, 3), QStringLiteral("202"));
    EXPECT_EQ(TextToPY(QStringLiteral("苹果"), {}, 0), QString());
}

TEST(TextToPY, ReadsCommonWordsAsAWhole)
{
    expectCodes({
        // Each of these read character by character took a rare reading (重庆 was ZQ).
        {"重庆", "CQ"}, {"长沙", "CS"}, {"银行", "YH"}, {"音乐", "YY"}, {"会计", "KJ"},
        {"空调", "KT"}, {"厦门", "XM"},
        // Inside names, with letters and digits around them.
        {"重庆火锅店", "CQHGD"}, {"长沙湘菜馆", "CSXCG"}, {"格力空调 KFR-35GW", "GLKTKFR35GW"},
        {"音乐盒", "YYH"}, {"会计用品", "KJYP"}, {"厦门同安商行", "XMTASH"}, {"A重庆2号", "ACQ2H"},
        {"重庆、长沙", "CQ?CS"},
        // The longest word wins, taken from the left: 银行 before 行长, then 长沙.
        {"中国银行", "ZGYH"}, {"中央空调", "ZYKT"}, {"银行卡", "YHK"}, {"银行长沙分行", "YHCSFH"},
        // Alone, or in words that read them as before, the characters keep their reading.
        {"重", "Z"}, {"长", "Z"}, {"行", "X"}, {"乐", "L"}, {"调", "D"}, {"厦", "S"},
        {"重量", "ZL"}, {"行李箱", "XLX"}, {"快乐", "KL"}, {"校长", "XZ"},
        // Longer words holding a listed one are read as their characters are (not RH-D).
        {"人行道", "RXD"}, {"执行情况", "ZXQK"},
    });
    // Other characters kept, and the cut to the greatest length, apply to words too.
    EXPECT_EQ(TextToPY(QStringLiteral("重庆-长沙"), {.keepOthers = true}), QStringLiteral("CQ-CS"));
    EXPECT_EQ(TextToPY(QStringLiteral("重庆火锅"), {}, 1), QStringLiteral("C"));
    EXPECT_EQ(TextToPY(QStringLiteral("重庆火锅"), {}, 3), QStringLiteral("CQH"));
}

TEST(TextToPY, EveryListedWordIsFoundAndReadAsListed)
{
    // Guards a regenerated list: each word must survive the trip through GBK and be read whole.
    const auto words = qv::pinyin::phrases();
    ASSERT_GE(words.size(), 500u);
    for (const qv::pinyin::Phrase &w : words) {
        const QString text = QString::fromUtf8(w.text);
        const QString code = QString::fromLatin1(w.initials);
        EXPECT_TRUE(text.size() >= 2 && text.size() <= 4) << w.text;
        EXPECT_EQ(code.size(), text.size()) << w.text;
        EXPECT_TRUE(std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'A' && c <= u'Z'; }))
            << w.text;
        EXPECT_EQ(TextToPY(text), code) << w.text;
    }
}
