/*
 * Checks what reaches the screen and what it costs to put it there. The tests arrange objects on
 * the stage, read pixels back through the driver and compare them with colours worked out by hand,
 * which the tinted white texture makes possible. Expectations on draw calls and textures follow a
 * draw or a pixel read, since the renderer's counts come from the drawing that these cause.
 */
#include "base/Error.h"
#include "base/Random.h"
#include "engine/EngineTest.h"
#include "engine/render/Gl.h"

#include <cmath>

namespace engine {
namespace {

using Render = EngineTest;

TEST_F(Render, BlendModesLeaveTheScreenOpaque) {
    box(stage(), {0, 0, 200, 200}, BLUE);
    // For half-transparent red on blue, Normal mixes the two, None puts the halved red in place of
    // the blue, and Erase adds no red but takes away half of the blue.
    const std::vector<std::pair<BlendMode, Color>> cases{
        {BlendMode::Normal, 0x80007F}, {BlendMode::None, 0x800000}, {BlendMode::Erase, 0x00007F}};
    for (const auto& [mode, expected] : cases) {
        const auto group = stage().add<Sprite>();
        group->blendMode = mode;
        group->alpha = 0.5;
        box(*group, {0, 0, 10, 10}, RED);
        EXPECT_THAT(driver.pixel(5, 5), IsNearColor(expected));

        std::array<std::uint8_t, 4> rgba{};
        // GL counts rows from the bottom, so row 195 of 200 is the fifth from the top, inside the
        // box.
        glReadPixels(5, 195, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        EXPECT_EQ(rgba[3], 0xFF);
        group->dispose();
    }
}

TEST_F(Render, BatchingKeepsTheOrderOfWhatOverlaps) {
    const TextureList textures{white, makeWhiteTexture(), makeWhiteTexture()};
    base::Random random(7);
    const auto below = [&](double limit) { return std::floor(random.next() * limit); };
    for (int i = 0; i < 300; ++i) {
        const auto image = box(stage(), {below(190), below(190), 1 + below(30), 1 + below(30)},
                               static_cast<Color>(below(WHITE)));
        image->texture = textures[static_cast<std::size_t>(below(3))];
    }
    for (int y = 0; y < 200; y += 5) {
        for (int x = 0; x < 200; x += 5) {
            // The hit test gives an independent answer to which box is in front. It is asked at
            // the pixel's centre because the boxes' edges lie on whole numbers.
            const auto* top = dynamic_cast<Image*>(stage().hitTest({x + 0.5, y + 0.5}));
            ASSERT_EQ(driver.pixel(x, y), top != nullptr ? top->color : BLACK) << x << ", " << y;
        }
    }
    // With textures picked at random from three, about 200 of the 300 boxes differ from the one
    // before, so drawing strictly in order would take about as many calls.
    EXPECT_LT(renderer().drawCalls(), 40);
}

TEST_F(Render, RowsOfMixedThingsTakeOneCallForEachKind) {
    const TexturePtr portrait = makeWhiteTexture();
    const auto shape = std::make_shared<Image>(white);
    for (int row = 0; row < 10; ++row) {
        const double y = row * 20;
        box(stage(), {0, y, 200, 20});
        box(stage(), {0, y, 20, 20})->texture = portrait;
        box(stage(), {30, y, 20, 20});
        box(stage(), {60, y, 20, 20})->filter = ColorMatrix().withHue(0.05 * (row + 1));
        box(stage(), {90, y, 20, 20})->mask = {shape};
    }
    driver.draw();
    // The strips and the plain boxes share a call, and the portraits, the filtered and the masked
    // boxes take one each, although every row has its own hue. Rows do not overlap, so a strip may
    // be drawn before the small boxes of the row above it.
    EXPECT_EQ(renderer().drawCalls(), 4);
}

TEST_F(Render, WhatAnOpaqueBackgroundHidesIsNotDrawn) {
    box(stage(), {0, 0, 50, 50})->alpha = 0.5;
    const auto background = box(stage(), {0, 0, 200, 200}, BLUE);
    EXPECT_EQ(driver.pixel(5, 5), BLUE);
    EXPECT_EQ(renderer().drawCalls(), 1);

    // Uncovers the leftmost column, which must not keep the blue of the previous frame.
    background->x = 1;
    EXPECT_EQ(driver.pixel(0, 100), BLACK);
}

TEST_F(Render, AMaskKeepsExactlyTheTexelsAtItsThreshold) {
    // The alphas are 127, 128 and 255: 127 / 255 = 0.498 misses the threshold of 0.5, and 128 /
    // 255 = 0.502 reaches it.
    base::Bitmap ramp{3, 1, {0, 0, 0, 127, 0, 0, 0, 128, 0, 0, 0, 255}};
    const auto group = stage().add<Sprite>();
    group->moveTo(10, 10);
    // Extends beyond the mask on all sides, so that black next to the mask is the mask's doing.
    box(*group, {-10, -10, 50, 50}, RED);
    group->mask = {std::make_shared<Image>(makeTexture(std::move(ramp))), 0.5};

    EXPECT_EQ(driver.pixel(10, 10), BLACK);
    EXPECT_EQ(driver.pixel(11, 10), RED);
    EXPECT_EQ(driver.pixel(12, 10), RED);
    EXPECT_EQ(driver.pixel(13, 10), BLACK);
    EXPECT_EQ(driver.pixel(12, 11), BLACK);
}

TEST_F(Render, FiltersActOnStraightColourAndNestFromTheInsideOut) {
    const auto group = stage().add<Sprite>();
    const auto image = box(*group, {0, 0, 10, 10}, RED);
    image->filter = ColorMatrix().withSaturation(-1);
    EXPECT_THAT(driver.pixel(5, 5), IsNearColor(0x4C4C4C));

    image->filter = ColorMatrix().withContrast(-1);
    group->filter = ColorMatrix().withBrightness(0.25);
    // The image's filter flattens its colour to 0.5 and the group's adds 0.25, which makes 0.75 or
    // 0xBF. In the opposite order the result would be flattened to 0x80.
    EXPECT_THAT(driver.pixel(5, 5), IsNearColor(0xBFBFBF));
    group->alpha = 0.5;
    // 0.75 x 0.5 = 0.375, or 0x60. Had the brightness been added after the halving, 0.25 + 0.25
    // would give 0x80.
    EXPECT_THAT(driver.pixel(5, 5), IsNearColor(0x606060));
}

TEST_F(Render, HuesTurnGoldIntoTheColoursOfTheToasts) {
    const auto gold = box(stage(), {0, 0, 10, 10}, 0xF89E00);
    const auto turned = [&](double amount) {
        gold->filter = ColorMatrix().withHue(amount);
        const Color color = driver.pixel(5, 5);
        return std::array{color >> 16U, color >> 8U & 0xFFU, color & 0xFFU};
    };
    using testing::ElementsAre, testing::Gt, testing::Lt;
    EXPECT_THAT(turned(-0.2), ElementsAre(Gt(240U), Lt(130U), Lt(130U)));
    EXPECT_THAT(turned(0.5), ElementsAre(Lt(80U), Gt(240U), Lt(80U)));
    EXPECT_THAT(turned(-0.75), ElementsAre(Gt(140U), Lt(130U), Gt(240U)));
    // Hue amounts repeat after 2, so 2.5 equals 0.5, and 30 is 15 full turns that bring back the
    // exact gold.
    EXPECT_EQ(turned(2.5), turned(0.5));
    EXPECT_THAT(turned(30), ElementsAre(0xF8U, 0x9EU, 0U));
}

TEST_F(Render, TheStageIsCentredInAResizedWindowAndClipsWhatSticksOut) {
    driver.window.resizedTo = {800, 400};
    const auto diamond = box(stage(), {0, 100, 100, 100}, GREEN);
    // The box now turns about the stage's left edge, at (200, 200) in the window, and its corners
    // reach 141 pixels from there. That covers 335 but not (290, 290), which an unrotated box
    // would cover, and the half left of 200 is clipped.
    diamond->centerPivot();
    diamond->rotation = 45;
    EXPECT_EQ(driver.pixel(199, 200), BLACK);
    EXPECT_EQ(driver.pixel(200, 200), GREEN);
    EXPECT_EQ(driver.pixel(335, 200), GREEN);
    EXPECT_EQ(driver.pixel(290, 290), BLACK);
}

TEST_F(Render, OnlyAChangedPictureIsDrawnAgain) {
    const auto shown = box(stage(), {0, 0, 10, 10});
    const auto offStage = box(stage(), {500, 0, 10, 10});
    EXPECT_TRUE(driver.draw());
    offStage->x += 1;
    EXPECT_FALSE(driver.draw());
    shown->filter = ColorMatrix().withHue(0.5);
    EXPECT_TRUE(driver.draw());
    EXPECT_TRUE(driver.application().draw(true));
}

TEST_F(Render, NumbersThatAreNoPlacesDrawNothing) {
    // Each of these boxes would cover the tested pixel if its odd number were ignored.
    box(stage(), {0, 0, 10, 10})->x = std::nan("");
    box(stage(), {0, 0, 10, 10})->alpha = std::nan("");
    box(stage(), {0, 0, 10, 10})->scaleX = HUGE_VAL;
    box(stage(), {0, 0, 10, 10})->scaleY = 0;
    EXPECT_EQ(driver.pixel(5, 5), BLACK);
}

TEST_F(Render, PicturesLoadWhenDrawnAndTheLongestUnseenMakeRoom) {
    std::vector<int> loads(10);
    TextureList sheets;
    for (int& count : loads) {
        const auto picture = std::make_shared<Picture>([&count] {
            ++count;
            return whiteBitmap(1024, 1024);
        });
        sheets.push_back(std::make_shared<Texture>(wholeTexture(picture, 1024, 1024, 16)));
    }
    const auto image = stage().add<Image>();
    // A sheet takes 4 MiB, so at most seven fit into 28 MiB. Sheet 7 is still loaded when it
    // returns, sheet 0 has been dropped by then and loads again, and sheet 9 is not drawn and so
    // not loaded.
    for (const std::size_t shown : {0, 1, 2, 3, 4, 5, 6, 7, 8, 7, 0}) {
        image->texture = sheets[shown];
        EXPECT_EQ(driver.pixel(5, 5), WHITE);
    }
    EXPECT_THAT(loads, testing::ElementsAre(2, 1, 1, 1, 1, 1, 1, 1, 1, 0));
    EXPECT_LE(renderer().textureBytes(), 28U << 20U);

    // Drops the last references to the sheets, after which the next draw has to let go of their
    // textures.
    image->dispose();
    sheets.clear();
    box(stage(), {0, 0, 1, 1});
    driver.draw();
    EXPECT_LE(renderer().textureCount(), 2U);
}

TEST_F(Render, ADamagedPictureDrawsNothingAndIsTriedOnce) {
    int attempts = 0;
    const auto picture = std::make_shared<Picture>([&]() -> base::Bitmap {
        ++attempts;
        throw base::Error("damaged");
    });
    const auto image =
        stage().add<Image>(std::make_shared<Texture>(wholeTexture(picture, 9, 9, 1)));
    EXPECT_EQ(driver.pixel(5, 5), BLACK);
    // Changes the picture, because an unchanged one would not be drawn again and would prove
    // nothing about a second attempt.
    image->x = 1;
    EXPECT_EQ(driver.pixel(5, 5), BLACK);
    EXPECT_EQ(attempts, 1);
}

} // namespace
} // namespace engine
