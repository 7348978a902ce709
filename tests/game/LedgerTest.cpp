#include "GameDriver.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

/// The gold of a record and what it is owed, as it would be credited at the next start.
double goldDue(const PlayerRecord& record) {
    return record.gold_balance + record.ledger.toMap().get("gold").toNumberOrZero();
}

/// Taps until the first fish is caught, and returns the gold that the catch is owed.
double catchAFish(GameDriver& run) {
    for (int taps = 0; taps < 300 && run.player().fish_caught_total == 0; ++taps) {
        run.tapTarget();
        run.advance(0.1);
    }
    if (run.player().fish_caught_total == 0) {
        throw std::runtime_error("no fish was caught");
    }
    return goldDue(run.player());
}

// The coins of a catch whose record was saved are credited exactly once, wherever the run ends.
TEST(LedgerTest, PickupsInFlightAreCreditedOnceWheneverTheRunEnds) {
    for (const double endsAfter : {0.0, 0.02, 0.5, 1.0, 2.0, 2.9, 3.3, 3.6, 4.0, 5.0, 8.0}) {
        for (const bool inOrder : {false, true}) {
            SCOPED_TRACE(::testing::Message() << endsAfter << " s, quit in order: " << inOrder);
            GameDriver run;
            run.start();
            const double owed = catchAFish(run);
            ASSERT_GT(owed, 0);
            ASSERT_TRUE(run.player().saveUser(true));

            run.advance(endsAfter);
            if (inOrder) {
                run.quit();
            } else {
                run.kill();
            }
            run.start();
            EXPECT_EQ(run.player().gold_balance, owed);
            EXPECT_EQ(run.player().gold_total, owed);
            EXPECT_EQ(run.player().fish_caught_total, 1);
            run.advance(8);
            EXPECT_EQ(run.player().gold_balance, owed);
        }
    }
}

// Without a save of the catch, what is credited is what the last save held: no more, no less.
TEST(LedgerTest, AKilledRunResumesFromItsLastSave) {
    GameDriver run;
    run.start();
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        catchAFish(run);
        run.advance(0.37 * round);
        const auto& items = run.storage.contents.items;
        const auto saved = items.contains(TW::PLAYER_NS)
                               ? PlayerRecord::decode(items.at(TW::PLAYER_NS))
                               : std::optional(PlayerRecord());
        ASSERT_TRUE(saved);
        run.kill();
        run.start();
        EXPECT_EQ(run.player().gold_balance, goldDue(*saved));
        EXPECT_EQ(run.player().fish_caught_total, saved->fish_caught_total);
        run.player().fish_caught_total = 0;
    }
}

} // namespace
} // namespace game::testing
