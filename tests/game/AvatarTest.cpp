/*
 * Checks which of the figure's animations show after a tap and where they stand on the stage. The
 * helpers read this from the clips themselves: alpha tells whether a pull or the idle loop is
 * visible, and a visible clip playing at its first frame is a swipe that has just begun. Each test
 * starts from a running game whose target is ready to be struck.
 */
#include "game/model/Avatar.h"

#include "GameDriver.h"
#include "game/model/Wrangle.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

class AvatarTest : public ::testing::Test {
protected:
    void SetUp() override {
        run.start();
        ASSERT_TRUE(run.advanceUntil([&] { return run.game().wrangle->ready; }, 1));
    }

    Avatar& avatar() const { return *run.game().avatar; }

    /// Which pull shows, from 1, or 0 for the idle loop.
    int pullShown() const {
        for (std::size_t k = 0; k < avatar().pullingMC.size(); ++k) {
            if (avatar().pullingMC[k]->alpha > 0) {
                // A pull and the idle loop must never show together, so each reading checks the
                // other side as well.
                EXPECT_EQ(avatar().waitingMC->alpha, 0);
                return static_cast<int>(k) + 1;
            }
        }
        EXPECT_GT(avatar().waitingMC->alpha, 0);
        return 0;
    }

    /// The swipe that has just begun, from 1.
    int swipeStarted() const {
        for (std::size_t k = 0; k < avatar().swipeMC.size(); ++k) {
            const auto& swipe = avatar().swipeMC[k];
            // Visibility alone would also match an earlier swipe that is still playing. Frame 0
            // singles out the newest one, so this must be read right after the tap, before time
            // moves on.
            if (swipe->alpha > 0 && swipe->isPlaying() && swipe->currentFrame() == 0) {
                return static_cast<int>(k) + 1;
            }
        }
        return 0;
    }

    GameDriver run;
};

TEST_F(AvatarTest, TapsTakeThePullsAndSwipesInTurn) {
    EXPECT_EQ(pullShown(), 0);
    // Pulls repeat after two taps and swipes after four, so the fifth tap is the first at which
    // both start over.
    for (const auto& [pull, swipe] : {std::pair{1, 1}, {2, 2}, {1, 3}, {2, 4}, {1, 1}}) {
        run.tapTarget();
        EXPECT_EQ(pullShown(), pull);
        EXPECT_EQ(swipeStarted(), swipe);
    }
    // Without a further tap the figure goes back to its idle loop.
    run.advance(1);
    EXPECT_EQ(pullShown(), 0);
    EXPECT_TRUE(avatar().waitingMC->isPlaying());
    for (const auto& swipe : avatar().swipeMC) {
        EXPECT_EQ(swipe->alpha, 0);
    }
}

TEST_F(AvatarTest, WhileNotReadyATapStillStrikesButTheFigureStandsStill) {
    avatar().ready = false;
    const double before = run.game().wrangle->hp;
    run.tapTarget();
    EXPECT_LT(run.game().wrangle->hp, before);
    EXPECT_EQ(pullShown(), 0);
    EXPECT_EQ(swipeStarted(), 0);
}

TEST_F(AvatarTest, TheFigureStandsRightOfTheMiddleOnItsRow) {
    const Rect idle = avatar().waitingMC->stageBounds();
    // Centred on the stage, then moved 30 to the right.
    EXPECT_NEAR(idle.x, std::round((TW::STAGE_WIDTH - idle.width) / 2) + 30, 1);
    EXPECT_NEAR(idle.y, TW::AVATAR_Y, 1);
    for (const auto& pull : avatar().pullingMC) {
        // Only the centres have to agree, so a pull may be wider or narrower than the idle loop.
        EXPECT_NEAR(pull->stageBounds().center().x, idle.center().x, 1);
    }
}

} // namespace
} // namespace game::testing
