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
        // Alone, or in words that read them as before, the characters keep their reading; 长 and
        // 调 alone read as in goods names (长袖, 空调).
        {"重", "Z"}, {"长", "C"}, {"行", "X"}, {"乐", "L"}, {"调", "T"}, {"厦", "S"},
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

// What a shop sells: a character of several readings takes the one it has in goods names (长款
// was ZK, 茄汁 JZ, 党参 DC, 藏红花 CHH), and goods words the dictionary lacks are listed.
TEST(TextToPY, GoodsNamesReadAsAShopSaysThem)
{
    expectCodes({
        {"长款羽绒服", "CKYRF"}, {"长袖T恤", "CXTX"}, {"长尾夹", "CWJ"}, {"长城干红", "CCGH"},
        {"茄汁", "QZ"}, {"番茄酱", "FQJ"}, {"茄子", "QZ"}, {"雪茄", "XJ"},
        {"党参", "DS"}, {"人参", "RS"}, {"西洋参片", "XYSP"}, {"海参", "HS"}, {"沙参", "SS"},
        {"藏红花", "ZHH"}, {"藏青色长裤", "ZQSCK"}, {"藏香", "ZX"}, {"冷藏柜", "LCG"},
        {"空调被", "KTB"}, {"调和油", "THY"}, {"调味品", "TWP"}, {"鸡精调料", "JJTL"},
        {"弹簧秤", "THC"}, {"弹力袜", "TLW"}, {"猪肉脯", "ZRF"}, {"果脯", "GF"},
        {"刨花板", "BHB"}, {"电刨", "DB"}, {"花蛤", "HG"}, {"蛤蜊", "GL"}, {"蛤蚧", "GJ"},
        {"德州扒鸡", "DZPJ"}, {"牛扒", "NP"}, {"电饼铛", "DBC"}, {"桑葚干", "SSG"}, {"钉耙", "DP"},
        {"阿胶", "EJ"}, {"东阿阿胶", "DEEJ"}, {"白术", "BZ"}, {"芥蓝", "GL"}, {"荸荠", "BQ"},
        {"茶匙", "CC"}, {"粘合剂", "NHJ"}, {"粘鼠板", "ZSB"},
        // and what read right before still does
        {"苹果", "PG"}, {"重庆小面", "CQXM"}, {"银行卡", "YHK"}, {"钥匙扣", "YSK"}, {"铃铛", "LD"},
        {"子弹头", "ZDT"}, {"胸脯肉", "XPR"}, {"蛤蟆镜", "HMJ"},
    });
}

// Common words that hold those characters in their other reading keep it: the word list carries
// them now that the characters alone read as in goods names.
TEST(TextToPY, CommonWordsKeepTheirReadingBesideTheGoodsReadings)
{
    expectCodes({
        {"校长", "XZ"}, {"市长", "SZ"}, {"增长", "ZZ"}, {"成长", "CZ"}, {"长大", "ZD"}, {"董事长", "DSZ"},
        {"参加", "CJ"}, {"参考", "CK"}, {"参数", "CS"}, {"调查", "DC"}, {"强调", "QD"}, {"调动", "DD"},
        {"单调", "DD"}, {"子弹", "ZD"}, {"胸脯", "XP"}, {"收藏", "SC"}, {"西藏", "XZ"}, {"曾经", "CJ"},
        {"长的", "ZD"}, {"调到", "DD"}, {"见长", "JZ"},
        // Words that already read the goods way, and those around them, are unchanged.
        {"长沙", "CS"}, {"长城", "CC"}, {"空调", "KT"}, {"调整", "TZ"}, {"弹性", "TX"}, {"重庆", "CQ"},
        {"银行", "YH"}, {"音乐", "YY"}, {"会计", "KJ"}, {"人行道", "RXD"}, {"执行情况", "ZXQK"},
    });
}
