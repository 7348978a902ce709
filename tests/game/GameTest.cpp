/*
 * Plays a new game by tapping the target until the first catch is made, then waits for its gold to
 * reach the balance.
 */
#include "GameDriver.h"
#include "game/display/hud/HudTop.h"
#include "game/model/Wrangle.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

TEST(GameTest, ANewPlayerCatchesFishAndCollectsTheirGold) {
    GameDriver run;
    run.start();
    // Holding this pointer keeps the first target alive, so its successor cannot have the same
    // address.
    const std::shared_ptr<Wrangle> first = run.game().wrangle;
    ASSERT_TRUE(first);
    for (int taps = 0; taps < 200 && run.game().wrangle == first; ++taps) {
        run.tapTarget();
        run.advance(0.2);
    }
    EXPECT_NE(run.game().wrangle, first);
    EXPECT_EQ(run.player().fish_caught_total, 1);
    EXPECT_TRUE(run.advanceUntil([&] { return run.player().gold_balance > 0; }, 10));
}

} // namespace
} // namespace game::testing
