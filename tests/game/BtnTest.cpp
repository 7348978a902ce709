/*
 * Puts buttons on the top layer of a running game and touches them at screen positions, checking
 * when the action fires, how a disabled button looks and behaves, and what label or icon it
 * carries. The fixture's buttons share one place and one action, which adds to a counter, so that
 * counter and the click sounds tell how many presses were taken.
 */
#include "game/display/Btn.h"

#include "GameDriver.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

class BtnTest : public ::testing::Test {
protected:
    void SetUp() override { run.start(); }

    std::shared_ptr<Btn> button(const std::string& label, const BtnOptions& options = {}) {
        return run.game().topLayer->add<Btn>(Rect{100, 300, 120, 40}, label,
                                             Action(run.game(), [this] { ++clicks; }), options);
    }

    // Counts from the start of the run, so a test compares it with an earlier reading.
    int clickSounds() const {
        return static_cast<int>(std::ranges::count_if(run.audio.played, [](const auto& channel) {
            return channel->path.find("/click.") != std::string::npos;
        }));
    }

    // The centre of the face that button() uses: 100 + 120 / 2 and 300 + 40 / 2. The two must be
    // changed together.
    sim::Spot middle() const { return run.toScreen(160, 320); }

    GameDriver run;
    int clicks = 0;
};

TEST_F(BtnTest, ItFiresOnTouchDownWithAClickAndALiftElsewhereCannotTakeItBack) {
    const auto pressed = button("Go");
    const int soundsBefore = clickSounds();
    const double labelX = pressed->text->x;
    run.touchDown(middle().x, middle().y);
    run.frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(clickSounds(), soundsBefore + 1);
    // The label moves by one while pressed and is back in its place after the lift.
    EXPECT_EQ(pressed->text->x, labelX + 1);

    // A second finger fires it again.
    run.touchDown(middle().x + 10, middle().y, 1);
    run.frame();
    EXPECT_EQ(clicks, 2);
    run.touchUp(middle().x + 10, middle().y, 1);

    const sim::Spot away = run.toScreen(400, 700);
    run.touchMove(away.x, away.y);
    run.touchUp(away.x, away.y);
    run.advance(0.1);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(pressed->text->x, labelX);
    EXPECT_EQ(pressed->x, 100);
}

TEST_F(BtnTest, ADisabledButtonIsGreyAndSilentUntilItIsEnabledAgain) {
    const auto grey = button("Go");
    grey->disable();
    // Disabling does not add up: the single disable(false) below must undo both calls.
    grey->disable();
    EXPECT_TRUE(grey->filter.has_value());
    const int soundsBefore = clickSounds();
    run.tap(middle().x, middle().y);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(clickSounds(), soundsBefore);

    // Enabling sets alpha to 1, whatever it was before.
    grey->alpha = 0.5;
    grey->disable(false);
    EXPECT_FALSE(grey->filter.has_value());
    EXPECT_EQ(grey->alpha, 1);
    run.tap(middle().x, middle().y);
    EXPECT_EQ(clicks, 1);
}

TEST_F(BtnTest, ItHasALabelOnlyWhenGivenOneAndAnIconThatFitsItsFace) {
    EXPECT_EQ(button("")->text, nullptr);
    const auto translated = button("", {.i18n_id = "fightBoss"});
    ASSERT_NE(translated->text, nullptr);
    EXPECT_EQ(translated->text->getText(), "Fight Boss");

    // The treasure chest is taller than this face.
    const auto icon = button("", {.img = "treasure_chest", .img_padding = 5});
    ASSERT_NE(icon->img, nullptr);
    // The padding comes off above and below, so the icon is scaled down to a height of 30.
    EXPECT_NEAR(icon->img->height(), 40 - 2 * 5, 0.01);
    // Half of the face's width of 120, measured from the button's own left edge.
    EXPECT_NEAR(icon->img->x + icon->img->width() / 2, 60, 1);
}

TEST_F(BtnTest, WithoutAnActionItTakesNoTouches) {
    const auto deaf = run.game().topLayer->add<Btn>(Rect{100, 300, 120, 40}, "Go", Action());
    // Enabling must not make a button touchable when it has no action to run, whether or not it
    // was disabled before.
    deaf->disable(false);
    EXPECT_FALSE(deaf->btn->touchable);
    run.tap(middle().x, middle().y);
    deaf->disable();
    deaf->disable(false);
    EXPECT_FALSE(deaf->btn->touchable);
}

} // namespace
} // namespace game::testing
