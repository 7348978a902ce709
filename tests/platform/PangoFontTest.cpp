/*
 * Checks how PangoFont measures and draws text in many scripts and styles, and how parseMarkup
 * turns markup into plain text. No test compares whole pictures: they relate measures to one
 * another, or count a bitmap's pixels by colour and look for ink at its edges.
 */
#include "platform/desktop/PangoFont.h"

#include "platform/desktop/TextMarkup.h"

#include <gtest/gtest.h>

#include <cmath>

namespace desktop {
namespace {

using platform::TextStyle;

class PangoFontTest : public testing::Test {
protected:
    /// The number of opaque pixels of a colour.
    static int count(const base::Bitmap& bitmap, std::uint32_t color) {
        int found = 0;
        for (std::size_t i = 0; i < bitmap.pixels.size(); i += 4) {
            const std::uint8_t* pixel = &bitmap.pixels[i];
            const auto rgb = static_cast<std::uint32_t>(pixel[0] << 16 | pixel[1] << 8 | pixel[2]);
            // Half-transparent pixels at the rims of letters are left out, so counts are compared
            // with some tolerance.
            found += pixel[3] == 0xFF && rgb == color ? 1 : 0;
        }
        return found;
    }

    static bool inkTouchesEdge(const base::Bitmap& bitmap) {
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                const bool edge =
                    x == 0 || y == 0 || x == bitmap.width - 1 || y == bitmap.height - 1;
                // The fourth byte of a pixel is its alpha: in a bitmap 10 wide, that of x 2, y 1
                // is byte (10 + 2) * 4 + 3 = 51.
                if (edge && bitmap.pixels[(y * bitmap.width + x) * 4 + 3] != 0) {
                    return true;
                }
            }
        }
        return false;
    }

    PangoFont font;
};

TEST_F(PangoFontTest, EveryScriptHasGlyphsOnTheSameCompactLinesAndKeepsItsInk) {
    const std::vector<std::pair<std::string, std::string>> samples{
        {"en", "Fishing ✓"}, {"tr", "Balıkçı İĞ"}, {"vi", "Ẩn Ỗ cá Ặ"},    {"ru", "Рыбалка"},
        {"el", "Ψάρεμα"},    {"th", "ที่นี่ผู้ใหญ่"},     {"hi", "मछली पकड़ें र्द्धृ"}, {"ar", "صيد السمك"},
        {"ja", "魚を釣る"},  {"ko", "낚시하기"},   {"zh-CN", "钓鱼"},      {"zh-TW", "釣魚"}};
    for (const auto& [language, text] : samples) {
        SCOPED_TRACE(language);
        const TextStyle style{.size = 15,
                              .bold = true,
                              .italic = true,
                              .glow = platform::TextGlow{0, 4, 20},
                              .language = language};
        const auto metrics = font.measure(text + "<br>" + text, style);
        EXPECT_EQ(metrics.missingGlyphs, 0);
        // Two lines of 17.4, which is 1.16 times the size of 15, whatever the script. A fallback
        // font that brought its own line height would show here.
        EXPECT_NEAR(metrics.height, 34.8, 1e-9);

        const auto rendered = font.render(text, style, 2);
        EXPECT_NEAR(rendered.bitmap.width, 2 * metrics.width + 6, 10);
        EXPECT_FALSE(inkTouchesEdge(rendered.bitmap));
    }
    // A private-use character for which no glyph is expected shows that the count can rise, so the
    // zeros above mean something.
    EXPECT_EQ(font.measure("\U0010FFFD", {}).missingGlyphs, 1);
}

TEST_F(PangoFontTest, LinesBreakToFitEvenWithoutSpaces) {
    for (const char* text : {"Catch more fish with every tap", "ตกปลาให้ได้มากขึ้นทุกครั้งที่แตะ",
                             "タップするたびに魚がもっと釣れる", "Donaudampfschifffahrtskapitän"}) {
        const auto metrics = font.measure(text, {.size = 14, .wrapWidth = 80});
        EXPECT_LE(metrics.width, 80) << text;
        // At 1.16 times the size, a line of 14 is 16.24 high, so more than 30 takes at least two
        // lines.
        EXPECT_GT(metrics.height, 30) << text;
    }
}

TEST_F(PangoFontTest, StylesChangeTheMeasures) {
    const auto plain = font.measure("Tide\nwell", {.size = 20});
    EXPECT_DOUBLE_EQ(font.measure("Tide\nwell", {.size = 10}).width, plain.width / 2);
    EXPECT_GT(font.measure("Tide\nwell", {.size = 20, .bold = true}).width, plain.width);
    // Each line has four letters and so three gaps of 3, which makes 9. Spacing after the last
    // letter too would make 12 and fail.
    EXPECT_NEAR(font.measure("Tide\nwell", {.size = 20, .letterSpacing = 3}).width, plain.width + 9,
                1);
    // The leading counts once for two lines, so it lies between lines and is not added to each.
    EXPECT_DOUBLE_EQ(font.measure("Tide\nwell", {.size = 20, .leading = -5}).height,
                     plain.height - 5);
}

TEST_F(PangoFontTest, ColoursNestAndTheGlowLiesAroundThem) {
    const auto bitmap =
        font.render("H<font color='#ff0000'>H<font color=\"#00FF00\">H</font>H</font>H",
                    {.size = 40, .color = 0x0000FF, .glow = platform::TextGlow{0x2F2F2F, 6, 20}}, 2)
            .bitmap;
    const int one = count(bitmap, 0x00FF00);
    EXPECT_GT(one, 300);
    // Two letters are red, two blue and one green, as each closing tag brings back the colour
    // outside it. Half a letter of tolerance allows for where the letters fall on the pixel grid.
    EXPECT_NEAR(count(bitmap, 0xFF0000), 2 * one, one / 2.0);
    EXPECT_NEAR(count(bitmap, 0x0000FF), 2 * one, one / 2.0);
    EXPECT_GT(count(bitmap, 0x2F2F2F), 4 * one);
}

TEST(TextMarkupTest, KnownMarkupIsReadAndAllElseIsText) {
    // Entities are decoded once only, so "&amp;amp;" becomes "&amp;" and not a bare ampersand. A
    // null byte is dropped and a byte that is not UTF-8 becomes U+FFFD; the explicit length of 4
    // keeps the null in the input.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"a<br>b<BR />c\r\nd", "a\nb\nc\nd"},
        {"&lt;br&gt; &amp;amp; &#65;&#x1F41F;", "<br> &amp; A🐟"},
        {"<font color='#123456'>open", "open"},
        {std::string("a\0b\xFF", 4), "ab\uFFFD"}};
    for (const auto& [html, text] : cases) {
        EXPECT_EQ(parseMarkup(html).text, text);
    }
    // What cannot be read stays letter for letter: unknown tags, an end without a start, a colour
    // by name, and references to no valid character, be it zero, a surrogate, too large a number
    // or none.
    for (const char* broken : {"1 < 2 > 0", "<b>x</b></font>", "<font color='red'>", "<font",
                               "R&D;", "&#0; &#xD800; &#99999999999; &#;"}) {
        EXPECT_EQ(parseMarkup(broken).text, broken);
    }
}

TEST_F(PangoFontTest, HostileTextsAndStylesStayWithinBounds) {
    const auto check = [this](const std::string& text, const TextStyle& style) {
        EXPECT_TRUE(std::isfinite(font.measure(text, style).width));
        const auto bitmap = font.render(text, style, 1).bitmap;
        EXPECT_LE(std::max(bitmap.width, bitmap.height), 4096);
    };
    // In turn one endless word, a million lines, a million tag openings and a million UTF-8 lead
    // bytes without their second byte.
    for (const char filler : {'W', '\n', '<', '\xC3'}) {
        check(std::string(1'000'000, filler), {});
    }
    // NaN needs its own try because every ordered comparison with it is false, so a limit written
    // as a plain "if" can let it through.
    for (const double odd : {0.0, -1.0, 1e300, std::nan("")}) {
        check("a b\nc", {.size = odd});
        check("a b\nc", {.leading = odd,
                         .letterSpacing = odd,
                         .wrapWidth = odd,
                         .glow = platform::TextGlow{0, odd, odd},
                         .language = "\xFF,"});
    }
}

} // namespace
} // namespace desktop
