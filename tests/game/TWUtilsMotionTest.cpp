/*
 * Checks the helpers that draw, move and fade pieces of the stage, and the app-wide events. Most
 * tests put a piece on the running game's top layer, call a helper, advance the clock past the
 * motion's end and read the position and opacity. Several call a helper again midway or after its
 * opposite, because a piece carries state in `_obj` from one motion to the next.
 */
#include "game/util/TWUtilsMotion.h"

#include "GameDriver.h"
#include "game/Root.h"
#include "game/util/TWEvent.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

class TWUtilsMotionTest : public ::testing::Test {
protected:
    TWUtilsMotionTest() { run.start(); }

    /// A piece of that size on the top layer.
    std::shared_ptr<GameSprite> piece(Rect place) {
        // The image sits at the sprite's own origin and the sprite is moved instead, so the
        // piece's x and y are those of the place given.
        auto sprite = run.game().topLayer->add<GameSprite>();
        sprite->add<GameImage>("white-block", Rect{0, 0, place.width, place.height});
        sprite->moveTo(place.x, place.y);
        return sprite;
    }

    GameDriver run;
};

TEST_F(TWUtilsMotionTest, APanelTakesTheRoundedTextureNearestInProportion) {
    // The proportion is width over height: 260 by 100 is 2.6, nearer to 2.75 than to 2.2. At 247.5
    // the proportion is 2.475, equally far from both, and the narrower texture wins.
    const std::pair<Rect, const char*> panels[] = {
        {{0, 0, 220, 100}, "button-2_2"},
        {{0, 0, 260, 100}, "button-2_75"},
        {{0, 0, 100, 100}, "button-2_2"},
        // Exactly between the two.
        {{0, 0, 247.5, 100}, "button-2_2"},
    };
    for (const auto& [place, texture] : panels) {
        EXPECT_EQ(TWUtils::roundRect(place, 8, 0xFF0000)->texture,
                  Root::assets().getTexture(texture))
            << place.width;
        // With a corner size of 0 the plain block is used, whatever the proportion.
        EXPECT_EQ(TWUtils::roundRect(place, 0, 0xFF0000)->texture,
                  Root::assets().getTexture("white-block"));
    }
    const auto stroked = TWUtils::roundRect({10, 20, 100, 40}, 5, 0x123456, 4);
    // The stroke of 4 straddles the edge: half of it, 2, lies outside on each side, so x goes from
    // 10 to 8 and the width from 100 to 104.
    EXPECT_EQ(stroked->stageBounds(), (Rect{8, 18, 104, 44}));
    EXPECT_EQ(stroked->color, 0x123456U);
    EXPECT_FALSE(stroked->touchable);
}

TEST_F(TWUtilsMotionTest, APressedPieceShrinksAboutItsCentreAndComesBack) {
    const auto button = piece({10, 10, 100, 40});
    TWUtils::btnDown(*button);
    // Shrinking to 0.95 takes 5 off the width and 2 off the height. Half of each moves the corner:
    // 10 + 2.5 is rounded to 13, and 10 + 1 gives 11.
    EXPECT_EQ(button->x, 13);
    EXPECT_EQ(button->y, 11);
    EXPECT_DOUBLE_EQ(button->scaleX, 0.95);
    EXPECT_DOUBLE_EQ(button->alpha, 0.9);
    TWUtils::btnUp(*button);
    // The release must restore the exact place; taking the unrounded 2.5 off 13 would leave the
    // button at 10.5, and it would creep with each press.
    EXPECT_EQ(button->x, 10);
    EXPECT_EQ(button->y, 10);
    EXPECT_EQ(button->scaleX, 1);
    EXPECT_EQ(button->alpha, 1);
}

TEST_F(TWUtilsMotionTest, ASlideRunsOnceUntilItsOppositeHasEnded) {
    const auto button = piece({50, 100, 100, 40});
    button->alpha = 0;
    button->touchable = false;
    button->_obj.tweenUp = true;

    TWUtils::tweenDown(*button);
    // The piece jumps at once to its own height above the stage, before a frame has run, and
    // becomes visible there.
    EXPECT_EQ(button->y, -40);
    EXPECT_EQ(button->alpha, 1);
    run.advance(0.15);
    // A second call halfway must not take the piece's passing position for its home: it still
    // comes to rest at 100.
    TWUtils::tweenDown(*button);
    run.advance(0.3);
    EXPECT_EQ(button->y, 100);
    EXPECT_TRUE(button->touchable);

    TWUtils::tweenUp(*button);
    run.advance(0.4);
    EXPECT_EQ(button->y, -40);
    EXPECT_EQ(button->alpha, 0);
    EXPECT_FALSE(button->touchable);
    TWUtils::tweenDown(*button);
    run.advance(0.4);
    EXPECT_EQ(button->y, 100);
}

// A home at the top edge is a home: taken for none, the second slide would remember the place
// above the stage that the first slide away left the piece at, and come to rest there.
TEST_F(TWUtilsMotionTest, APieceAtTheTopEdgeSlidesBackToIt) {
    const auto banner = piece({50, 0, 100, 40});
    for (int slide = 0; slide < 2; ++slide) {
        TWUtils::tweenDown(*banner);
        run.advance(0.4);
        EXPECT_EQ(banner->y, 0) << "slide " << slide;
        TWUtils::tweenUp(*banner);
        run.advance(0.4);
        EXPECT_EQ(banner->y, -40);
    }
}

TEST_F(TWUtilsMotionTest, SideSlidesComeFromTheHiddenSide) {
    const auto pearls = piece({300, 60, 80, 30});
    pearls->alpha = 0;
    TWUtils::tweenLeft(*pearls);
    // A transparent piece enters from just beyond the right edge and ends at the x it had before
    // the call.
    EXPECT_EQ(pearls->x, TW::STAGE_WIDTH);
    EXPECT_EQ(pearls->alpha, 1);
    run.advance(0.4);
    EXPECT_EQ(pearls->x, 300);
    TWUtils::tweenRight(*pearls, 0.3, {.x = 480});
    run.advance(0.4);
    EXPECT_EQ(pearls->x, 480);
    EXPECT_EQ(pearls->alpha, 0) << "it has left for its side";

    const auto mana = piece({20, 60, 80, 30});
    // With this flag the directions trade roles: sliding right brings the piece in and sliding
    // left takes it away. It starts at -85, its width of 80 and 5 more to the left of the stage.
    mana->_obj.hiddenOnLeft = true;
    mana->alpha = 0;
    TWUtils::tweenRight(*mana);
    EXPECT_EQ(mana->x, -85);
    EXPECT_EQ(mana->alpha, 1);
    run.advance(0.4);
    EXPECT_EQ(mana->x, 20);
    TWUtils::tweenLeft(*mana, 0.3, {.x = -85});
    run.advance(0.4);
    EXPECT_EQ(mana->x, -85);
    EXPECT_EQ(mana->alpha, 0);
}

TEST_F(TWUtilsMotionTest, FadesRunOnceAtATime) {
    const auto button = piece({0, 0, 50, 50});
    TWUtils::fadeOut(*button, 0.3);
    run.advance(0.15);
    // If this 3 s fade replaced the running one, the piece would still be partly visible 0.2 s
    // later. An opacity of 0 after 0.35 s shows that the first fade ran on.
    TWUtils::fadeOut(*button, 3);
    run.advance(0.2);
    EXPECT_EQ(button->alpha, 0);
    EXPECT_EQ(button->_obj.alpha, 0);
    TWUtils::fadeIn(*button);
    run.advance(0.4);
    EXPECT_EQ(button->alpha, 1);
    EXPECT_EQ(button->_obj.alpha, 1);
}

TEST_F(TWUtilsMotionTest, TheCentreIsInWholePixels) {
    const auto box = piece({20, 30, 100, 50});
    // Half the size is added to the corner: 20 + 50 and 30 + 25. By default the result is in stage
    // coordinates, and with false in those of the parent, so moving the layer by 5 changes only
    // the former.
    EXPECT_EQ(TWUtils::getCenter(*box), (Point{70, 55}));
    EXPECT_EQ(TWUtils::getCenter(*box, false), (Point{70, 55}));
    run.game().topLayer->moveTo(5, 5);
    EXPECT_EQ(TWUtils::getCenter(*box), (Point{75, 60}));
    EXPECT_EQ(TWUtils::getCenter(*box, false), (Point{70, 55}));
    run.game().topLayer->moveTo(0, 0);

    TWUtils::centerScale(*box);
    EXPECT_EQ(box->pivotX, 50);
    EXPECT_EQ(TWUtils::getCenter(*box), (Point{70, 55}));
    // The first call moved the pivot to the middle and x from 20 to 70, so the piece did not
    // visibly move. A repeated call must not add the offset again.
    TWUtils::centerScale(*box);
    EXPECT_EQ(box->x, 70);
}

TEST_F(TWUtilsMotionTest, TheCameraShakesInStepsAndComesHome) {
    DisplayObject& world = *run.game().worldLayer;
    TWUtils::shakeCamera({.repeatCount = 3, .strength = 3, .duration = 0.2});
    std::set<std::pair<double, double>> places;
    for (int step = 0; step < 12; ++step) {
        run.frame();
        EXPECT_LE(std::abs(world.x), 3);
        EXPECT_LE(std::abs(world.y), 3);
        places.insert({world.x, world.y});
    }
    // At least three different places are needed, which a single jump out and back would not give.
    EXPECT_GT(places.size(), 2U);
    // Four moves of 0.05 s and a fifth step home.
    run.advance(0.06);
    EXPECT_EQ(world.x, 0);
    EXPECT_EQ(world.y, 0);
}

// Keeps the events of one type that reach it. The listener is registered with this object as its
// owner and captures its address, so the object has to stay where it was built.
struct Hearing : engine::Owner {
    explicit Hearing(const std::string& type) {
        TWEvent::listen(type, {*this, [this](const TWEvent& event) { heard.push_back(event); }});
    }
    std::vector<TWEvent> heard;
};

TEST_F(TWUtilsMotionTest, AppWideEventsReachTheirListenersUntilTheyAreGone) {
    TWEvent::dispatch("AwayFor", {{"secs", 10}});
    auto first = std::make_shared<Hearing>("LevelChanged");
    Hearing second("LevelChanged");
    TWEvent::dispatch("LevelChanged");
    ASSERT_EQ(first->heard.size(), 1U);
    EXPECT_TRUE(first->heard[0].data.empty());
    EXPECT_EQ(first->heard[0].type, "LevelChanged");
    // Disposing is enough to end the listening: the object itself lives on in `first`, and its
    // list can still be read.
    first->dispose();
    TWEvent::dispatch("LevelChanged");
    EXPECT_EQ(first->heard.size(), 1U);
    EXPECT_EQ(second.heard.size(), 2U);
}

TEST_F(TWUtilsMotionTest, AFadeTakenOverByTheOtherCanRunAgain) {
    const auto button = piece({0, 0, 50, 50});
    const auto fadeTo = [&](double alpha) {
        if (alpha == 0) {
            TWUtils::fadeOut(*button, 0.3);
        } else {
            TWUtils::fadeIn(*button, 0.3);
        }
    };
    // The rounds depend on their order. The first starts from an opaque piece and ends at opacity
    // 0, from where the second can begin by fading in.
    for (const double shown : {0.0, 1.0}) {
        SCOPED_TRACE(shown);
        // One fade starts, and the other takes the opacity over before it ends.
        fadeTo(shown);
        run.advance(0.1);
        fadeTo(1 - shown);
        run.advance(0.4);
        ASSERT_EQ(button->alpha, 1 - shown);
        // A mark that this fade is running, left over from its interrupted first start, would make
        // this call do nothing.
        fadeTo(shown);
        run.advance(0.4);
        EXPECT_EQ(button->alpha, shown);
        EXPECT_EQ(button->_obj.alpha, shown);
    }
}

} // namespace
} // namespace game::testing
