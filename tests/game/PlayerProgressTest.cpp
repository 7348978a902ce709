/*
 * Checks how a player moves through stages, levels, locations and days, and what the deckhands
 * earn while the game is away. Rules that need no player, such as the offline haul, are called
 * directly with worked numbers. The rest runs in a started game whose fields are set by hand
 * before each step. For absences the fixture stores a record, starts from it, sends the game to
 * the background, moves the clock and brings it back, and the result then waits under
 * "passive_stats".
 */
#include "GameDriver.h"
#include "game/display/NiceText.h"
#include "game/display/hud/HudTop.h"
#include "game/model/Rules.h"
#include "game/util/TWEvent.h"
#include "game/util/TWUtils.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

// Counts the "LevelChanged" events that the action sends before it returns. One sent later is not
// heard.
int levelChanges(const std::function<void()>& action) {
    auto owner = std::make_shared<engine::Owner>();
    int heard = 0;
    TWEvent::listen("LevelChanged", {*owner, [&](const TWEvent&) { ++heard; }});
    action();
    // The listener refers to the local `heard`, so it must be gone before this function returns.
    owner->dispose();
    return heard;
}

// Searches the layer and the groups inside it, however deep. A text is compared as a whole, and
// its own children are not searched.
bool says(const engine::Sprite& layer, std::string_view words) {
    for (const auto& child : layer.children()) {
        const auto* text = dynamic_cast<const NiceText*>(child.get());
        if (text != nullptr && text->getText().find(words) != std::string::npos) {
            return true;
        }
        const auto* group = dynamic_cast<const engine::Sprite*>(child.get());
        if (text == nullptr && group != nullptr && says(*group, words)) {
            return true;
        }
    }
    return false;
}

TEST(PlayerProgressTest, TheStageCounterMovesAndTheLevelRisesPastTheBoss) {
    struct Case {
        int counter;
        /// The "fishPerStage" factor: 1 for a stage of 10, 3 for one of 8.
        double shortcut;
        int steps;
        bool mayAdvance;
        int counterAfter;
        int levelAfter;
        const char* shown;
    };
    // The boss stands at the last place of the stage, 10, or 8 with the shortcut. From there one
    // step starts the next level at 1. Larger steps stop short: 9 + 11 stops at the boss, and 5 +
    // 7 without leave to advance stops at 9. A counter of 10 in a stage of 8 counts as 8, so a
    // step back gives 7.
    const Case cases[]{
        {9, 1, 1, true, 10, 4, "10/10"},  {10, 1, 1, true, 1, 5, "1/10"},
        {5, 1, 7, false, 9, 4, "9/10"},   {10, 1, 1, false, 9, 4, "9/10"},
        {10, 1, -1, true, 9, 4, "9/10"},  {7, 3, 1, true, 8, 4, "8/8"},
        {8, 3, 1, true, 1, 5, "1/8"},     {10, 3, -1, true, 7, 4, "7/8"},
        {9, 1, 11, true, 10, 5, "10/10"},
    };
    GameDriver run;
    run.start();
    Player& player = run.player();
    for (const Case& each : cases) {
        SCOPED_TRACE(::testing::Message()
                     << each.counter << " of " << each.shortcut << " by " << each.steps);
        // Every case begins at level 4 again, so the number of events heard must equal the levels
        // gained.
        player.level = 4;
        player.level_max = 4;
        player.level_count = each.counter;
        run.game().vars.multipliers["fishPerStage"] = each.shortcut;
        const int heard = levelChanges([&] { player.incLevelCount(each.steps, each.mayAdvance); });
        EXPECT_EQ(player.level_count, each.counterAfter);
        EXPECT_EQ(player.level, each.levelAfter);
        EXPECT_EQ(player.level_max, each.levelAfter);
        EXPECT_EQ(heard, each.levelAfter - 4);
        EXPECT_EQ(HudTop::i()._level_countText->getText(), each.shown);
    }

    // A text that the game would not write itself: if it is still there, zero steps have not
    // touched the display.
    HudTop::i()._level_countText->setText("untouched");
    EXPECT_EQ(levelChanges([&] { player.incLevelCount(0); }), 0);
    EXPECT_EQ(HudTop::i()._level_countText->getText(), "untouched");
}

TEST(PlayerProgressTest, ALevelUpIntoANewLocationShowsItsBanner) {
    GameDriver run;
    run.start();
    Player& player = run.player();
    // The boss of level 5, the last level of the first location, so the next step enters the
    // second.
    player.level = 5;
    player.level_count = 10;
    player.incLevelCount();
    EXPECT_EQ(player.level, 6);
    EXPECT_EQ(player.getLevel().id, "coral_le");
    run.advance(0.5);
    EXPECT_TRUE(says(*run.game().textLayer, "CORAL LAGOON"));
}

TEST(PlayerProgressTest, TheLocationOfALevelIsTheFirstWhoseRangeHoldsIt) {
    GameDriver run;
    run.start();
    Player& player = run.player();
    const std::pair<int, const char*> cases[]{
        {1, "shipwreck_le"}, {5, "shipwreck_le"}, {6, "coral_le"}, {16, "glacier_le"}};
    for (const auto& [level, location] : cases) {
        player.level = level;
        EXPECT_EQ(player.getLevel().id, location) << level;
    }
    // A level beyond every range falls back to the first location.
    player.level = 1'000'000;
    EXPECT_EQ(player.getLevel().id, "shipwreck_le");
}

// Days are counted by the calendar, also across the end of summer time.
TEST(PlayerProgressTest, DaysAreCountedByTheCalendar) {
    constexpr double HOUR = 3'600'000;
    // Local noons in central Europe; 26 October 2025 has 25 hours.
    constexpr double OCT_24 = 1'761'300'000'000;
    struct Step {
        double at;
        int daysSeen;
        int streak;
        bool counted;
    };
    // The hours after the first noon lead to the same day, then to the 25th, 26th, 27th and 29th.
    // The 26th is 25 hours long, so its noon comes after 49 hours and not 48. The 28th is left
    // out: the days seen still rise to 5, but the streak starts again at 1.
    const Step steps[]{
        {OCT_24, 1, 1, true},
        {OCT_24 + 5 * HOUR, 1, 1, false},
        {OCT_24 + 24 * HOUR, 2, 2, true},
        {OCT_24 + 49 * HOUR, 3, 3, true},
        {OCT_24 + 73 * HOUR, 4, 4, true},
        {OCT_24 + 121 * HOUR, 5, 1, true},
    };
    GameDriver run;
    run.clock.zone = sim::SimClock::CENTRAL_EUROPE;
    // Nine in the morning of the first day. The start itself counts this day, so the three fields
    // are cleared below to let the first step count it again.
    run.clock.setNowMs(steps[0].at - 3 * HOUR);
    run.start();
    Player& player = run.player();
    player.days_seen = 0;
    player.c_days = 0;
    player.last_day_seen = 0;
    for (const Step& step : steps) {
        run.clock.setNowMs(step.at);
        EXPECT_EQ(player.dailyLoginBonus(), step.counted) << step.at;
        EXPECT_EQ(player.days_seen, step.daysSeen) << step.at;
        EXPECT_EQ(player.c_days, step.streak) << step.at;
        EXPECT_EQ(player.last_day_seen, TWUtils::getDayStart());
    }
}

TEST(PlayerProgressTest, TheDayIsCountedOncePerStart) {
    GameDriver run;
    run.start();
    EXPECT_EQ(run.player().days_seen, 1);
    run.restart();
    run.waitForGame();
    EXPECT_EQ(run.player().days_seen, 1);
    // A full day of 86,400 s later, the next start counts a second day and carries the streak on.
    run.clock.advance(86'400);
    run.restart();
    run.waitForGame();
    EXPECT_EQ(run.player().days_seen, 2);
    EXPECT_EQ(run.player().c_days, 2);
}

TEST(PlayerProgressTest, TheOfflineHaulCatchesWhatTheTimeAllows) {
    struct Case {
        const char* name;
        int level;
        int counter;
        double rps;
        double seconds;
        double goldAmount;
        // Fields that a case does not name are 0. `level_count` is the number of steps made and
        // not the place reached: the last case starts at 3 and expects 1.
        rules::Haul expected;
    };
    // At level 1 a fish has 29 HP and pays 1 gold; the boss (x2) has 58 HP and pays 4.
    const Case cases[]{
        {"too weak for anything", 1, 3, 0.5, 30, 1, {}},
        {"a boss needing 31 s fails and the rest farms",
         1,
         10,
         1.9,
         1000,
         1,
         {.gold = 60, .fish_caught = 60}},
        {"a fish needing 61 s pays and stays", 1, 3, 0.48, 200, 1, {.gold = 3, .fish_caught = 3}},
        {"a level-up moves on to the next level's targets",
         1,
         9,
         100,
         10,
         1,
         {.gold = 13, .fish_caught = 9, .boss_caught = 1, .levels = 1, .level_count = 9}},
        {"gold of 0 ends it", 1, 3, 100, 100, 0, {.fish_caught = 1, .level_count = 1}},
    };
    for (const Case& each : cases) {
        const rules::Haul haul =
            rules::offlineHaul(each.level, each.counter, each.rps, each.seconds, each.goldAmount);
        EXPECT_EQ(haul.gold, each.expected.gold) << each.name;
        EXPECT_EQ(haul.fish_caught, each.expected.fish_caught) << each.name;
        EXPECT_EQ(haul.boss_caught, each.expected.boss_caught) << each.name;
        EXPECT_EQ(haul.levels, each.expected.levels) << each.name;
        EXPECT_EQ(haul.level_count, each.expected.level_count) << each.name;
    }

    // Ten days of strong deckhands: a thousand targets, and the boss comes at 10 whatever happens.
    const rules::Haul long_ = rules::offlineHaul(1, 1, 1e300, 864'000, 1);
    EXPECT_EQ(long_.fish_caught + long_.boss_caught, 1000);
    EXPECT_EQ(long_.boss_caught, 100);
}

class OfflineEarningsTest : public ::testing::Test {
protected:
    /// Starts a player who owns a deckhand, saves, and leaves for that long.
    void startAndLeave(double seconds, bool withDeckhand = true) {
        PlayerRecord record;
        record.level = 3;
        record.level_count = 2;
        record.last_save = 1;
        if (withDeckhand) {
            record.data["Hero"]["pip_he"] = GameObject({{"id", "pip_he"}, {"level", 25}});
        }
        run.storage.contents.items[TW::PLAYER_NS] = record.encode();
        run.start();
        // The stored last_save is long past, so the start itself may fill the chest. It is emptied
        // here so that a test sees only the absence that follows.
        run.player().attached.erase("passive_stats");
        ASSERT_TRUE(run.player().saveUser(true));
        // Taken after the save, so that a test counts just the writes caused by leaving and
        // returning.
        writes = run.storage.writeCount;
        run.deactivate();
        run.clock.advance(seconds);
        run.activate();
    }

    // Null as long as nothing has been earned. It is looked up afresh on each call, so a second
    // absence is seen as well.
    const Value& waiting() { return run.player().attached.get("passive_stats"); }

    GameDriver run;
    int writes = 0;
};

TEST_F(OfflineEarningsTest, LessThanHalfAMinuteAwayIsNothing) {
    // One second below the half minute: neither a chest nor a write to the storage.
    startAndLeave(29);
    EXPECT_TRUE(waiting().isNull());
    EXPECT_EQ(run.storage.writeCount, writes);
}

TEST_F(OfflineEarningsTest, NoDeckhandsCatchNothing) {
    startAndLeave(3600, false);
    EXPECT_TRUE(waiting().isNull());
    EXPECT_EQ(run.storage.writeCount, writes);
}

TEST_F(OfflineEarningsTest, TheChestHoldsWhatTheDeckhandsCaught) {
    startAndLeave(600);
    Player& player = run.player();
    // The same rule is asked with the record's level 3 and counter 2 and the player's own
    // strength, so the check does not depend on the catalogue's numbers.
    const rules::Haul haul =
        rules::offlineHaul(3, 2, player.rpsTotal(), 600, player.getMultiplier("goldAmount"));
    ASSERT_GT(haul.gold, 0);
    EXPECT_EQ(waiting()["gold"], Value(haul.gold));
    EXPECT_EQ(waiting()["fish_caught"], Value(haul.fish_caught));
    EXPECT_EQ(waiting()["level_count"], Value(haul.level_count));
    EXPECT_EQ(waiting()["secs"], Value(600));
    EXPECT_EQ(run.storage.writeCount, writes + 1);
    // The simulation leaves the level and the balances alone.
    EXPECT_EQ(player.level, 3);
    EXPECT_EQ(player.level_count, 2);
    EXPECT_EQ(player.gold_balance, 0);

    // A second absence adds to what waits.
    run.deactivate();
    run.clock.advance(600);
    run.activate();
    // Exactly double, because the first absence did not move the level or the counter: the second
    // is reckoned from the same place.
    EXPECT_EQ(waiting()["gold"], Value(2 * haul.gold));
    EXPECT_EQ(waiting()["secs"], Value(1200));
}

TEST_F(OfflineEarningsTest, TheChestTellsOfThreeDaysAtMost) {
    startAndLeave(10 * 86'400.0);
    // Ten days away are told as three, 259,200 s.
    EXPECT_EQ(waiting()["secs"], Value(3 * 86'400));
    EXPECT_GT(waiting()["fish_caught"].toNumber() + waiting()["boss_caught"].toNumber(), 100);
}

TEST(PlayerProgressTest, TheTimeAwayAtStartIsCountedOnce) {
    GameDriver run;
    PlayerRecord record;
    // last_save is in seconds and the clock's start in milliseconds, so the player has been away
    // for 600 s when the game starts.
    record.last_save = static_cast<int>(sim::SimClock::START_MS / 1000) - 600;
    record.data["Hero"]["pip_he"] = GameObject({{"id", "pip_he"}, {"level", 25}});
    run.storage.contents.items[TW::PLAYER_NS] = record.encode();
    run.start();
    const double secs = run.player().attached.get("passive_stats")["secs"].toNumber();
    // The start takes a little time itself, hence the margin of 30 s. Counted twice, the absence
    // would come to about 1200.
    EXPECT_GE(secs, 600);
    EXPECT_LT(secs, 630);
}

} // namespace
} // namespace game::testing
