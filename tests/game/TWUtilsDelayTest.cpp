/*
 * Exercises the named delayed calls of TWUtils on a game whose clock moves only when the driver
 * moves it. The fixture starts the game and remembers the time; actions from note() then record
 * each firing in `fired`, in seconds since that start. Tests schedule, advance and read back
 * counts or times, while the self-cancelling cases use counters of their own.
 */
#include "GameDriver.h"
#include "game/util/TWUtils.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

/// Named delayed calls on the running game's frame clock, with the times at which each fired.
class TWUtilsDelayTest : public ::testing::Test {
protected:
    TWUtilsDelayTest() {
        run.start();
        startedAt = now();
    }

    double now() const { return run.clock.nowMs() / 1000; }

    /// An action that notes under `label` when it runs.
    Action note(const std::string& label) {
        return {run.game(), [this, label] { fired[label].push_back(now() - startedAt); }};
    }

    std::size_t count(const std::string& label) const {
        // Looks up without operator[], which would add an entry and cannot be used in a const
        // method; a label that never fired counts 0.
        const auto found = fired.find(label);
        return found == fired.end() ? 0 : found->second.size();
    }

    GameDriver run;
    double startedAt = 0;
    std::map<std::string, std::vector<double>> fired;
};

TEST_F(TWUtilsDelayTest, WithoutAKillBothCallsFireAndTheNameLeadsToTheNewer) {
    TWUtils::delayIt("twice", note("first"), 1);
    TWUtils::delayIt("twice", note("second"), 1);
    // Both calls share one name, and the removal reaches only the newer, so "first" still fires.
    TWUtils::removeDelayed("twice");
    TWUtils::removeDelayed("never used");
    run.advance(2);
    EXPECT_EQ(count("first"), 1U);
    EXPECT_EQ(count("second"), 0U);

    // The call under the name has fired already: the kill finds nothing to cancel.
    TWUtils::delayIt("once", note("once"), 0.5);
    run.advance(1);
    TWUtils::delayIt("once", note("again"), 0.5, {.kill = true});
    run.advance(1);
    EXPECT_EQ(count("once"), 1U);
    EXPECT_EQ(count("again"), 1U);
}

TEST_F(TWUtilsDelayTest, RepeatsFireOneIntervalApart) {
    TWUtils::delayIt("endless", note("endless"), 0.25, {.repeat = 0});
    TWUtils::delayIt("thrice", note("thrice"), 1, {.repeat = 3});
    run.advance(2.1);
    // Firings at 0.25, 0.5 and so on up to 2.0 s make eight within 2.1 s; a repeat of 0 sets no
    // end.
    EXPECT_EQ(count("endless"), 8U);
    TWUtils::removeDelayed("endless");
    run.advance(3);
    EXPECT_EQ(count("endless"), 8U);
    ASSERT_EQ(count("thrice"), 3U);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(fired["thrice"][i], 1.0 + static_cast<double>(i), 0.02);
    }
}

TEST_F(TWUtilsDelayTest, AKillRestartsTheWait) {
    for (int step = 0; step < 17; ++step) {
        TWUtils::delayIt("debounce", note("debounce"), 2, {.kill = true});
        run.advance(0.3);
    }
    // Each call comes 0.3 s after the one before, well inside the 2 s wait. The seventeenth is
    // made at 4.8 s, so the single firing is due at 6.8 s.
    const double last = 16 * 0.3;
    run.advance(3);
    ASSERT_EQ(count("debounce"), 1U);
    EXPECT_NEAR(fired["debounce"][0], last + 2, 0.05);
}

TEST_F(TWUtilsDelayTest, NoDelayStillWaitsForTheNextFrame) {
    TWUtils::delayIt("now", note("now"), 0);
    EXPECT_EQ(count("now"), 0U);
    run.frame();
    EXPECT_EQ(count("now"), 1U);
}

TEST_F(TWUtilsDelayTest, TheTimeAwayNeverCounts) {
    TWUtils::delayIt("later", note("later"), 10);
    run.advance(4);
    run.deactivate();
    run.advance(5);
    run.clock.advance(3600);
    run.activate();
    // Only 4 + 5.9 = 9.9 s have passed in play, just short of the 10; the next 0.2 s cross it.
    run.advance(5.9);
    EXPECT_EQ(count("later"), 0U);
    run.advance(0.2);
    EXPECT_EQ(count("later"), 1U);
}

TEST_F(TWUtilsDelayTest, ACallMayRescheduleOrCancelItselfByItsName) {
    int rounds = 0;
    // Captures itself by reference so that it can pass itself on; it must therefore outlive the
    // pending calls.
    std::function<void()> again = [&] {
        if (++rounds < 3) {
            TWUtils::delayIt("self", {run.game(), again}, 0.5, {.kill = true});
        }
    };
    TWUtils::delayIt("self", {run.game(), again}, 0.5);

    int ticks = 0;
    TWUtils::delayIt("stops itself",
                     {run.game(),
                      [&] {
                          if (++ticks == 2) {
                              TWUtils::removeDelayed("stops itself");
                          }
                      }},
                     0.1, {.repeat = 0});
    run.advance(3);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(ticks, 2);
}

} // namespace
} // namespace game::testing
