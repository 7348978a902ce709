/*
 * Stores a hand-built player record, starts the game on it and checks what loading has repaired:
 * gaps in the saved maxima and totals, and a level too high for the player's damage. startWith
 * writes the record before the launch, because the start is what reads it. The table of
 * sustainable levels calls the rule directly and needs no running game.
 */
#include "GameDriver.h"
#include "game/display/NiceText.h"
#include "game/model/Rules.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

// After a restart the player is fetched from the driver again; this reference is for the game just
// started.
Player& startWith(GameDriver& run, const PlayerRecord& record) {
    run.storage.contents.items[TW::PLAYER_NS] = record.encode();
    run.start();
    return run.player();
}

TEST(FixactionTest, MissingMaximaAndTotalsAreFilledIn) {
    PlayerRecord record;
    record.level = 37;
    record.level_max = 0;
    record.rps_total = 12;
    record.dmg_total = 7;
    record.rps_total_max = 0;
    record.dmg_total_max = 0;
    record.data["Hero"]["pip_he"] = GameObject({{"level", 10}});
    record.data["Hero"]["cook_he"] = GameObject({{"level", 5}});
    record.data["Hero"]["bosun_he"] = GameObject({{"level", 1}});
    GameDriver run;
    const Player& player = startWith(run, record);
    EXPECT_EQ(player.level_max, 37);
    EXPECT_GE(player.rps_total_max, 12);
    EXPECT_GE(player.dmg_total_max, 7);
    // The total is the sum of the three levels: 10 + 5 + 1.
    EXPECT_EQ(player.number("hero_level_total"), 16);

    // The declared default is no gap.
    record.level_max = 1;
    record.data = OwnedItems();
    // The running game ends before startWith overwrites the storage, so the second launch loads
    // the new record.
    run.kill();
    EXPECT_EQ(startWith(run, record).level_max, 1);
}

TEST(FixactionTest, TheSustainableLevelIsTheFirstWhoseTargetTakesAnHour) {
    // Damage per second that needs 7200 s for the health of level 120.
    const double strongAt120 = rules::health(120) / 7200;
    struct Case {
        int level;
        int counter;
        double damage;
        int expected;
    };
    // In the second case level 119 lasts 5000 s with its boss multiplier, over the 3600 s allowed,
    // so the search goes down to 118.
    const Case cases[]{
        // Two hours at 120, 76 minutes at 119, 49 minutes at 118.
        {120, 3, strongAt120, 118},
        // At the boss its multiplier counts at every level tried.
        {120, 10, rules::health(119, rules::bossMult(119)) / 5000, 118},
        // Exactly an hour is not too long.
        {1, 3, 29.0 / 3600, 1},
        {40, 3, 1e300, 40},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(rules::sustainableLevel(each.level, each.counter, each.damage), each.expected)
            << each.level << " at " << each.counter;
    }
}

TEST(FixactionTest, APlayerWhoAdvancedTooFarIsMovedBack) {
    PlayerRecord record;
    record.level = 60;
    record.level_max = 60;
    record.level_count = 4;
    record.data["Hero"]["pip_he"] = GameObject({{"level", 25}});
    GameDriver run;
    Player& player = startWith(run, record);
    const double damage = player.rpsTotal() + player.dmgTotal();
    const int expected = rules::sustainableLevel(60, 4, damage);
    // Without a real drop the checks below would prove nothing.
    ASSERT_LT(expected, 60);
    EXPECT_EQ(player.level, expected);
    EXPECT_EQ(player.level_count, 4);
    EXPECT_EQ(player.level_max, 60);
    int toasts = 0;
    for (const auto& toast : run.game().alertLayer->childrenOf<NiceText>()) {
        toasts +=
            toast->getText() == "Moved back to Level " + std::to_string(expected) + "." ? 1 : 0;
    }
    EXPECT_EQ(toasts, 1);

    // Idempotent: the next start moves nobody.
    ASSERT_TRUE(player.saveUser(true));
    run.restart();
    run.waitForGame();
    EXPECT_EQ(run.player().level, expected);
}

TEST(FixactionTest, APlayerWithoutDeckhandsIsNotMoved) {
    PlayerRecord record;
    record.level = 300;
    GameDriver run;
    EXPECT_EQ(startWith(run, record).level, 300);
}

} // namespace
} // namespace game::testing
