/*
 * Checks text from two sources: bitmap fonts, whose glyphs are cut from a picture, and device
 * text, which is rendered by the platform's font and kept in an atlas. The bitmap tests use a font
 * with round measures, so that sizes and positions can be worked out by hand. The device tests
 * mostly compare whole pictures, either with the font's own rendering or with an earlier frame.
 */
#include "engine/EngineTest.h"
#include "engine/text/DeviceText.h"
#include "engine/text/TextField.h"

namespace engine {
namespace {

class Text : public EngineTest {
protected:
    /// Size 10, with lines of 12: "A" and "V" are blocks of 10 x 10 that kern by -2.
    static std::shared_ptr<BitmapFont> blockFont(base::Bitmap pixels = whiteBitmap(32, 32)) {
        // The whole picture serves as the glyph, squeezed from 32 pixels into 10 units.
        const BitmapFont::Glyph block{{0, 0, 32, 32}, {0, 0, 10, 10}, 10};
        return std::make_shared<BitmapFont>(
            BitmapFont::Face{.size = 10,
                             .lineHeight = 12,
                             .pictureWidth = 32,
                             .pictureHeight = 32,
                             .glyphs = {{U'A', block}, {U'V', block}, {U' ', {.advance = 5}}},
                             .kerning = {{{U'A', U'V'}, -2}}},
            [pixels = std::move(pixels)] { return pixels; });
    }

    static std::shared_ptr<DeviceText> label(const std::string& text, double size = 14) {
        auto result = stage().add<DeviceText>();
        result->text = text;
        result->fontSize = size;
        return result;
    }
};

TEST_F(Text, BitmapTextKernsWrapsAndSkipsWhatTheFontLacks) {
    struct Case {
        const char* text;
        std::optional<double> wrapWidth;
        double width;
        double height;
    };
    TextField field(blockFont());
    field.fontSize = 20;
    field.wordWrap = true;
    for (const Case& each : std::vector<Case>{{"", {}, 0, 0},
                                              {"AV", {}, 36, 24},
                                              {"A?A\nA", {}, 40, 48},
                                              {"AA A AA", 75, 70, 48},
                                              {"AAAAA", 45, 40, 72},
                                              {"AA", 1, 20, 48}}) {
        field.text = each.text;
        field.boxWidth = each.wrapWidth;
        EXPECT_EQ(field.measure().width, each.width) << each.text;
        EXPECT_EQ(field.measure().height, each.height) << each.text;
    }
}

TEST_F(Text, BitmapTextIsAlignedInItsBoxLineByLine) {
    const auto field = stage().add<TextField>(blockFont());
    field->text = "AAA\nA";
    field->color = RED;
    field->boxWidth = 100;
    field->boxHeight = 100;
    field->align = TextAlign::Right;
    field->centerVertically = true;
    // Three letters are 30 wide and end at 100, and two lines of 12 leave (100 - 24) / 2 = 38
    // above. The second line starts at y = 50 with its single letter at x = 90, so 75 is empty
    // there.
    EXPECT_EQ(field->textBounds(), (Rect{70, 38, 30, 24}));
    EXPECT_EQ(driver.pixel(75, 43), RED);
    EXPECT_EQ(driver.pixel(75, 55), BLACK);
    EXPECT_EQ(driver.pixel(95, 55), RED);
}

TEST_F(Text, SmallBitmapTextAveragesItsPixels) {
    base::Bitmap stripes = whiteBitmap(32, 32);
    for (std::size_t i = 0; i < stripes.pixels.size(); ++i) {
        // Every fourth column is white. Averaging gives a quarter of 0xFF, about 0x40, whereas
        // picking single pixels would give a mix of black and white.
        stripes.pixels[i] = i / 4 % 4 == 0 ? 0xFF : 0;
    }
    const auto field = stage().add<TextField>(blockFont(std::move(stripes)));
    field->text = "A";
    field->fontSize = 7;
    for (int x = 1; x < 6; ++x) {
        EXPECT_THAT(driver.pixel(x, 3), IsNearColor(0x404040));
    }
}

TEST_F(Text, DeviceTextLandsOnWholePixelsAtAnyScale) {
    for (const int side : {200, 450}) {
        driver.window.resizedTo = {side, side};
        const auto text = label("Reel");
        // Lies between pixels at both scales, 1 and 2.25, so the text has to be snapped to the
        // grid to stay sharp.
        text->moveTo(20.37, 30.61);
        const auto shown = driver.picture();
        const auto own = driver.services().font.render("Reel", {.size = 14}, side / 200.0).bitmap;

        // Any blur would change how many pixels there are of each grey.
        const auto greys = [](const base::Bitmap& bitmap) {
            std::map<int, int> counts;
            for (std::size_t i = 0; i < bitmap.pixels.size(); i += 4) {
                ++counts[bitmap.pixels[i]];
            }
            // Black is left out because the screen has far more of it than the text's own bitmap.
            counts.erase(0);
            return counts;
        };
        // Two empty counts would be equal as well, so this makes sure that there is something to
        // compare.
        EXPECT_FALSE(greys(own).empty());
        EXPECT_EQ(greys(shown), greys(own));
        text->dispose();
    }
}

TEST_F(Text, DeviceTextsShareAnAtlasThatReusesItsRoom) {
    const auto steady = label("Steady");
    const auto returning = label("Returning");
    returning->y = 20;
    const auto before = driver.picture();
    returning->visible = false;

    // Far more than the atlas holds, all kept alive so that they have to be evicted.
    for (int i = 0; i < 200; ++i) {
        // The number makes each text different, and the sizes go round 70, 80 and 90.
        const auto passing = label("WWW" + std::to_string(i), 70 + i % 3 * 10);
        passing->y = 60;
        driver.draw();
        // The steady label and the passing one must come from the same texture to fit into one
        // call.
        ASSERT_EQ(renderer().drawCalls(), 1) << i;
        passing->visible = false;
    }
    returning->visible = true;
    // The returning label has to look as before, and the steady one must have survived all the
    // evictions.
    EXPECT_TRUE(driver.picture().pixels == before.pixels);
    EXPECT_EQ(renderer().textureCount(), 1U);
}

TEST_F(Text, DeviceTextFollowsItsMembersAndMayOutgrowTheAtlas) {
    const auto text = label("I", 100);
    const double narrow = text->width();
    text->text = "█████████████████████";
    text->color = GREEN;
    EXPECT_GT(text->width(), narrow);
    EXPECT_EQ(driver.pixel(30, 60), GREEN);
    // Even a text too large for the atlas must not cause another drawing while nothing changes.
    EXPECT_FALSE(driver.draw());
}

} // namespace
} // namespace engine
