/*
 * Checks the conversions between text and other forms: numbers, Unicode, URL escapes, forms and
 * Base64. Most tests are pairs of input and expected output chosen at the edges, such as ties in
 * rounding, malformed bytes and broken escapes. Where both directions exist, the output of one is
 * fed to the other.
 */
#include "base/Base64.h"
#include "base/Numbers.h"
#include "base/Unicode.h"
#include "base/Url.h"

#include <gtest/gtest.h>

#include <cmath>

namespace base {
namespace {

TEST(Numbers, RoundAndWrap) {
    EXPECT_EQ(roundHalfUp(2.5), 3);
    // Ties go towards positive infinity, not away from zero.
    EXPECT_EQ(roundHalfUp(-2.5), -2);
    // The largest double below 0.5. Adding 0.5 and taking the floor would give 1, because the sum
    // itself rounds up to 1.
    EXPECT_EQ(roundHalfUp(0.49999999999999994), 0);
    EXPECT_EQ(roundHalfUp(HUGE_VAL), HUGE_VAL);
    EXPECT_EQ(toInt32(-7.9), -7);
    // Values out of range wrap modulo 2^32 after the fraction is cut off, so 2^31 becomes the
    // smallest integer.
    EXPECT_EQ(toInt32(2147483648.0), INT32_MIN);
    EXPECT_EQ(toInt32(1e20), 1661992960);
    EXPECT_EQ(toInt32(std::nan("")), 0);
}

TEST(Numbers, AreWritten) {
    // The shortest digits that read back as the same double, with an exponent only from 1e21
    // upwards or below 1e-6. Negative zero loses its sign.
    for (const auto& [value, text] :
         std::vector<std::pair<double, std::string>>{{-0.0, "0"},
                                                     {1200, "1200"},
                                                     {-12.25, "-12.25"},
                                                     {0.1 + 0.2, "0.30000000000000004"},
                                                     {1e-6, "0.000001"},
                                                     {1.5e-7, "1.5e-7"},
                                                     {1.23e20, "123000000000000000000"},
                                                     {1e21, "1e+21"},
                                                     {-HUGE_VAL, "-Infinity"}}) {
        EXPECT_EQ(numberText(value), text);
    }
    // The exact binary value decides: 0.125 is a true tie and goes away from zero, while 1.005 is
    // stored slightly below and gives 1.00. A result of zero has no minus sign.
    for (const auto& [value, decimals, text] :
         std::vector<std::tuple<double, int, std::string>>{{2.5, 0, "3"},
                                                           {0.125, 2, "0.13"},
                                                           {-0.25, 1, "-0.3"},
                                                           {1.005, 2, "1.00"},
                                                           {9.996, 2, "10.00"},
                                                           {-0.001, 2, "0.00"},
                                                           {7, 1, "7.0"}}) {
        EXPECT_EQ(fixedText(value, decimals), text);
    }
}

TEST(Numbers, AreRead) {
    // Blank text counts as 0, a leading zero does not mean octal, and numbers too large become
    // infinity.
    for (const auto& [text, value] :
         std::vector<std::pair<std::string, double>>{{" ", 0},
                                                     {"\t+1.5e3\n", 1500},
                                                     {"-.5", -0.5},
                                                     {"5.", 5},
                                                     {"0xFf", 255},
                                                     {"010", 10},
                                                     {"1e999", HUGE_VAL},
                                                     {"1e-999", 0}}) {
        EXPECT_EQ(parseNumber(text), value) << text;
    }
    for (const char* text : {"-", ".", "--1", "+-1", "1e", "1 2", "12px", "0x", "0x1p3", "inf"}) {
        EXPECT_TRUE(std::isnan(parseNumber(text))) << text;
    }
}

TEST(Unicode, CountsEachBadByteAsACharacter) {
    // E2 82 is a character cut short and C0 80 an overlong form; each of their bytes becomes one
    // U+FFFD.
    EXPECT_EQ(toCodePoints("é🐟\xE2\x82!\xC0\x80"), U"é🐟\uFFFD\uFFFD!\uFFFD\uFFFD");
    EXPECT_EQ(characterCount("é🐟\xE2\x82"), 4U);
    // A surrogate and a number beyond 0x10FFFF are no characters and are replaced as well.
    EXPECT_EQ(toUtf8(std::u32string{0x1F41F, 0xD800, 0x110000}), "🐟\uFFFD\uFFFD");
}

TEST(Unicode, CapitalsFollowTheLanguage) {
    // Capitals can be longer than the original: one ß becomes two letters.
    EXPECT_EQ(toUpper("straße i"), "STRASSE I");
    EXPECT_EQ(toUpper("iı", "tr"), "İI");
    EXPECT_EQ(toUpperFirst("ёрш ёрш", "ru"), "Ёрш ёрш");
}

TEST(Unicode, ReplacementsAreNotSearchedAgain) {
    EXPECT_EQ(replaceAll("a-a", "a", "aa"), "aa-aa");
    // An empty search text matches nothing, so the input comes back as it was.
    EXPECT_EQ(replaceAll("a", "", "x"), "a");
    EXPECT_EQ(split(",a,", ','), (std::vector<std::string_view>{"", "a", ""}));
}

TEST(Url, EscapesFreeText) {
    // Characters up to FF take two digits and others %u with UTF-16 units, so the fish becomes the
    // pair D83D DC1F.
    const std::string escaped = "a+/%20%26%E9%u20AC%uD83D%uDC1F";
    EXPECT_EQ(escapeText("a+/ &é€🐟"), escaped);
    EXPECT_EQ(unescapeText(escaped), "a+/ &é€🐟");
    // Malformed escapes stay as they are. D83D is followed by an A and not by its second half, so
    // it becomes U+FFFD.
    EXPECT_EQ(unescapeText("é%zz%-1%u12 %uD83D%u0041%4"), "é%zz%-1%u12 \uFFFDA%4");
}

TEST(Url, EncodesForms) {
    const FormFields fields{{"a b", "1+1=2&é"}, {"none", ""}};
    EXPECT_EQ(encodeForm(fields), "a+b=1%2B1%3D2%26%C3%A9&none=");
    EXPECT_EQ(decodeForm(encodeForm(fields)), fields);
    // One field without an equals sign makes the whole form invalid.
    EXPECT_EQ(decodeForm("a=1&organic"), std::nullopt);
}

TEST(Base64, IsTheStandardOne) {
    for (const auto& [plain, text] : std::vector<std::pair<std::string, std::string>>{
             {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"\xFB\xFF\xBF", "+/+/"}}) {
        EXPECT_EQ(encodeBase64(toBytes(plain)), text);
        EXPECT_EQ(decodeBase64(text), toBytes(plain));
    }
    // Line breaks are skipped, even after the padding, but nothing else may follow it.
    EXPECT_EQ(decodeBase64("Zm9v\r\nZg==\n"), toBytes("foof"));
    for (const char* text : {"Z", "Zg=", "Zg==Zg==", "Zm9v!", "Zm9\xE9"}) {
        EXPECT_EQ(decodeBase64(text), std::nullopt) << text;
    }
}

} // namespace
} // namespace base
