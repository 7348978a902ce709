/*
 * Drives a particle emitter inside a running game and checks how many images it shows, where they
 * start and when they are gone. The fixture starts the game, lets its opening effects fade and
 * puts one emitter on the top layer. A test then emits, moves the run's time on and looks at the
 * emitter's visible children, because a particle that has finished turns invisible. The purchase
 * test looks at two emitters that belong to the game instead.
 */
#include "game/display/ParticleImage.h"

#include "GameDriver.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

class ParticleImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        run.start();
        // Whatever the start-up threw has faded.
        run.advance(2);
        // The layer exists once the game has started, so this has to follow start().
        emitter = run.game().topLayer->add<ParticleImage>("white_star");
    }

    /// The particles out of the pool.
    std::vector<std::shared_ptr<GameImage>> out() const {
        // The shared pointers let a test keep one burst and look at the same particles again after
        // time has passed.
        std::vector<std::shared_ptr<GameImage>> flying;
        for (const auto& particle : emitter->childrenOf<GameImage>()) {
            if (particle->visible) {
                flying.push_back(particle);
            }
        }
        return flying;
    }

    // Declared before the emitter, so it is destroyed after it: the test lets go of its pointer
    // while the game still exists.
    GameDriver run;
    std::shared_ptr<ParticleImage> emitter;
};

TEST_F(ParticleImageTest, ABurstStartsAtTheCentreAndEndsWithinItsRanges) {
    // The centre is x = 200 + 40 / 2 = 220 and y = 300 + 60 / 2 = 330. The start may be up to 4
    // off in x, but is exact in y.
    const Rect target{200, 300, 40, 60};
    emitter->emit(target);
    const auto burst = out();
    ASSERT_EQ(burst.size(), 20U);
    for (const auto& particle : burst) {
        EXPECT_LE(std::abs(particle->x - 220), 4);
        EXPECT_EQ(particle->y, 330);
    }
    run.advance(0.75);
    for (const auto& particle : burst) {
        EXPECT_LE(std::abs(particle->x - 220), 25);
        EXPECT_LE(std::abs(particle->y - 330), 25);
    }
    run.advance(0.2);
    EXPECT_TRUE(out().empty());
}

TEST_F(ParticleImageTest, AGlowRowSpreadsOverTheWidthOrTheMiddleHalfOfAWideTarget) {
    // `from` and `to` are offsets from the target's left edge at 50. There is one streak for every
    // two units covered: 100 gives 50; of 300 the middle 150 gives 75, between x 125 and 275; 31
    // gives 15.5, rounded to 16.
    struct Case {
        double width;
        std::size_t streaks;
        double from;
        double to;
    };
    for (const auto& [width, streaks, from, to] :
         {Case{100, 50, 0, 100}, Case{300, 75, 75, 225}, Case{31, 16, 0, 31}}) {
        emitter->emitGlow({50, 200, width, 40});
        const auto row = out();
        EXPECT_EQ(row.size(), streaks) << width;
        for (const auto& streak : row) {
            EXPECT_GE(streak->x, 50 + from - 0.5) << width;
            EXPECT_LE(streak->x, 50 + to + 0.5) << width;
            EXPECT_EQ(streak->y, 240);
            EXPECT_LE(std::abs(streak->rotation), 15);
        }
        // The next case uses the same emitter, so a streak left over from this one would be
        // counted again.
        run.advance(1.5);
        EXPECT_TRUE(out().empty());
    }
}

TEST_F(ParticleImageTest, OptionsMoveTheStartAndSetTheNumberAndTheTimes) {
    // The centre at 330 moved by -20 gives 310.
    emitter->emit({200, 300, 40, 60}, {.number = 5, .duration = 0.3, .y_offset = -20});
    ASSERT_EQ(out().size(), 5U);
    for (const auto& particle : out()) {
        EXPECT_EQ(particle->y, 310);
    }
    run.advance(0.35);
    EXPECT_TRUE(out().empty());

    // Without a stagger the whole row lights at once.
    emitter->emitGlow({50, 200, 100, 40}, {.delay = 0, .number = 7, .y_offset = 5});
    run.frame();
    const auto row = out();
    ASSERT_EQ(row.size(), 7U);
    for (const auto& streak : row) {
        EXPECT_EQ(streak->y, 245);
        EXPECT_GT(streak->alpha, 0.5);
    }
}

TEST_F(ParticleImageTest, APurchaseCelebratesAboveTheFigureOfADeckhandThatStandsLower) {
    // The figure's centre is at y 260, and the lift of 40 puts the stars at 220. Its lower edge is
    // at 320, and the streaks lie 35 above it. The 40 streaks again follow from the width, 80 / 2.
    const Rect figure{100, 200, 80, 120};
    ParticleImage::celebrate(figure, 40);
    int stars = 0;
    for (const auto& star : run.game().whiteParticles->childrenOf<GameImage>()) {
        if (star->visible) {
            ++stars;
            EXPECT_EQ(star->y, 220);
        }
    }
    int streaks = 0;
    for (const auto& streak : run.game().glowParticles->childrenOf<GameImage>()) {
        if (streak->visible) {
            ++streaks;
            EXPECT_EQ(streak->y, 285);
        }
    }
    EXPECT_EQ(stars, 30);
    EXPECT_EQ(streaks, 40);
}

TEST_F(ParticleImageTest, ATrailThrowsOneSparkleMoreThanItsSteps) {
    const auto piece = run.game().topLayer->add<GameImage>("pearl-solo", 100, 100);
    // Short enough that the first sparkle still shows when the last one comes.
    emitter->emitFollow(*piece, 0.3, 2);
    // Sparkles come and go, so the largest number seen in one frame is kept: 2 steps give 3
    // sparkles.
    std::size_t sparkles = 0;
    for (int frame = 0; frame < 60; ++frame) {
        run.frame();
        sparkles = std::max(sparkles, out().size());
    }
    EXPECT_EQ(sparkles, 3U);
}

TEST_F(ParticleImageTest, AnEmitterNeverHoldsMoreThanAHundred) {
    for (int k = 0; k < 4; ++k) {
        emitter->emit({100, 100, 10, 10});
    }
    ASSERT_EQ(out().size(), 80U);
    // No time passes between the calls, so nothing has returned to the pool: 80 are out, and of
    // the 30 asked for 20 appear.
    emitter->emit({100, 100, 10, 10}, {.number = 30});
    EXPECT_EQ(out().size(), 100U);
    run.advance(1);
    EXPECT_TRUE(out().empty());
}

} // namespace
} // namespace game::testing
