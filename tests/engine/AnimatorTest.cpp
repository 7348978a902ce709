/*
 * Moves an Animator's time on by hand and checks the values it gives a sprite and the calls it
 * makes. Callbacks made by note append to one string, so a single comparison shows which ran, how
 * often and in what order. The animator's size then tells whether anything is still queued. The
 * easing curves are checked on their own at the end.
 */
#include "engine/animation/Animator.h"

#include "engine/display/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

class AnimatorTest : public testing::Test {
protected:
    Action note(const std::string& text) {
        return {object, [this, text] { log += text; }};
    }

    Sprite object;
    Animator clock;
    std::string log;
};

TEST_F(AnimatorTest, RepeatedCallsKeepTheirBeatAndCatchUp) {
    clock.delay(1, note("a"), 3);
    // Sixty steps of 1/60 need not add up to exactly 1 in floating point, yet the first call must
    // come by the last of them.
    for (int i = 0; i < 60; ++i) {
        clock.advance(1.0 / 60);
    }
    EXPECT_EQ(log, "a");
    clock.advance(10);
    EXPECT_EQ(log, "aaa");
    EXPECT_EQ(clock.size(), 0U);
}

TEST_F(AnimatorTest, APurgeFromInsideACallDropsAllButWhatIsAddedAfterIt) {
    const auto purge = [this] {
        clock.purge();
        clock.delay(0, note("new"));
    };
    clock.delay(0.1, {object, purge}, Animator::FOREVER);
    clock.delay(0.1, note("old"));
    // Both calls fall due here. The purge runs first and drops "old" and its own endless repeat;
    // "new", though due at once, waits for the next advance.
    clock.advance(1);
    EXPECT_EQ(log, "");
    clock.advance(1);
    EXPECT_EQ(log, "new");
    EXPECT_EQ(clock.size(), 0U);
}

TEST_F(AnimatorTest, ACallbackMayDestroyTheObjectThatItsTweenMoves) {
    for (const bool atStart : {true, false}) {
        Sprite& doomed = *object.add<Sprite>();
        const Action destroy{doomed, [&doomed] { doomed.dispose(); }};
        clock.tween(doomed, 1,
                    {.x = 10, .onStart = atStart ? destroy : Action{}, .onComplete = destroy});
        // The callback belongs to the surviving parent, so "late" stays out of the log only
        // because the tween goes with the sprite it moves.
        clock.tween(doomed, 1, {.y = 10, .onComplete = note("late")});
        clock.advance(1);
        EXPECT_TRUE(object.children().empty());
        EXPECT_EQ(log, "");
        EXPECT_EQ(clock.size(), 0U);
    }
}

TEST_F(AnimatorTest, ALaterTweenTakesOverOnlyItsOwnPropertiesAndOnlyOnceItStarts) {
    const Ease even = Ease::linear();
    clock.tween(object, 4, {.x = 40, .y = 40, .ease = even, .onComplete = note("both")});
    clock.tween(object, 4, {.alpha = 0, .ease = even, .onComplete = note("fade")});
    // Until it starts at 2, x runs on to 20; from there it falls to 0 in 1, passing 10 at 2.5. The
    // first tween still has y and completes, while the second loses alpha, its only property, and
    // never calls back.
    clock.tween(object, 1, {.x = 0, .alpha = 1, .delay = 2, .ease = even});
    clock.advance(2);
    EXPECT_DOUBLE_EQ(object.x, 20);
    clock.advance(0.5);
    EXPECT_DOUBLE_EQ(object.x, 10);
    clock.advance(2);
    EXPECT_EQ(object.x, 0);
    EXPECT_EQ(object.y, 40);
    EXPECT_EQ(object.alpha, 1);
    EXPECT_EQ(log, "both");
}

TEST_F(AnimatorTest, ATimelineAddsUpRelativeStepsEvenInOneLongFrame) {
    // Each step must start from where the one before ended: 10, then 15, then 16, all within one
    // advance.
    clock.timeline(object, {{1, {.x = by(10)}}, {1, {.x = by(5), .delay = 1}}, {0, {.x = by(1)}}});
    clock.advance(5);
    EXPECT_EQ(object.x, 16);
}

TEST_F(AnimatorTest, AYoyoReturnsAndChangesPaceWithoutAJump) {
    const auto id = clock.tween(object, 1, {.x = 10, .ease = Ease::linear(), .yoyo = true});
    clock.advance(1.25);
    // A quarter of the way back from 10. At the new duration of 2, another 0.5 is a further
    // quarter, which gives 5.
    EXPECT_DOUBLE_EQ(object.x, 7.5);
    clock.setDuration(id, 2);
    clock.advance(0.5);
    EXPECT_DOUBLE_EQ(object.x, 5);
    clock.cancelTweens(object);
    clock.advance(0.5);
    EXPECT_DOUBLE_EQ(object.x, 5);
}

TEST_F(AnimatorTest, ACurveIsWalkedAtAnEvenPace) {
    // The control point lies far nearer the start than the end, so equal steps of the curve's
    // parameter would give strides of unequal length.
    clock.tween(object, 10, {.x = 300, .y = 0, .control = Point{20, 100}, .ease = Ease::linear()});
    std::vector<double> strides;
    for (int i = 0; i < 10; ++i) {
        const Point from{object.x, object.y};
        clock.advance(1);
        strides.push_back(std::hypot(object.x - from.x, object.y - from.y));
    }
    EXPECT_LT(std::ranges::max(strides) / std::ranges::min(strides), 1.05);
    EXPECT_EQ(object.x, 300);
}

TEST(EaseTest, EveryEaseLeavesAndArrivesWithoutAJump) {
    for (const Ease ease : {Ease::quadInOut(), Ease::cubicOut(), Ease::expoIn(), Ease::backIn(),
                            Ease::backOut(3), Ease::elasticIn(1, 0.3), Ease::elasticOut(2, 0.5)}) {
        // Measured just inside the ends, where a jump would show that the exact ends could hide.
        EXPECT_NEAR(ease(1e-6), 0, 0.01);
        EXPECT_NEAR(ease(1 - 1e-6), 1, 0.01);
    }
}

} // namespace
} // namespace engine
