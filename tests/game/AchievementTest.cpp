/*
 * Tests achievements whose tiers are handed in one after another, partly on a hand-made entry and
 * partly on entries of the catalogue. Progress lives in two places that the tests set directly:
 * the player's counters say what was reached, and `data.Achievement` holds the threshold last
 * handed in under the entry's id. From these follow the tier in progress, the refusal text of
 * `canBuy`, the pearls paid through the popup and the steps published on Android.
 */
#include "game/object/Achievement.h"

#include "GameDriver.h"
#include "MarketTouches.h"
#include "game/display/AchievementItem.h"
#include "game/display/hud/HudAchievements.h"
#include "game/display/hud/HudTop.h"
#include "game/util/TWUtils.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

/// Tiers of 10, 100 and 1000 taps, for 1, 2 and 3 pearls.
GameObject ladder(const Map& extra = {}) {
    Map tiers;
    int pearls = 1;
    for (const char* threshold : {"10", "100", "1000"}) {
        // The size is read before the insert, so the keys are "0", "1" and "2". Thresholds are
        // text, as a number would lose a spelling such as "1e4".
        tiers[std::to_string(tiers.size())] =
            Map{{"id", threshold}, {"rewards", Map{{"pearl", pearls++}}}};
    }
    Map entry{{"id", "taps_ac"},      {"group", "Achievement"},
              {"amount", tiers},      {"desc", "Tap {amount} times"},
              {"calc_what", "value"}, {"calc_var", "tap_total"}};
    // Applied last, so an extra field replaces a default one of the same name.
    for (const auto& [key, value] : extra) {
        entry[key] = value;
    }
    GameObject made(entry);
    made.is_asset = true;
    return made;
}

class AchievementTest : public ::testing::Test {
protected:
    void SetUp() override { run.start(); }

    // Must stay above `market`, which is built from it; members are constructed in the order of
    // their declaration.
    GameDriver run;
    MarketTouches market{run};
};

TEST_F(AchievementTest, TheTierInProgressFollowsWhatWasHandedIn) {
    struct Case {
        double handedIn;
        double current;
        int completed;
        int inProgress;
    };
    // With 10 handed in, the next threshold is 100, one tier is complete and the second is in
    // progress. After 1000 there is no further tier, so the threshold stays at 1000 and both
    // counts at 3.
    const Case cases[] = {{0, 10, 0, 1}, {10, 100, 1, 2}, {100, 1000, 2, 3}, {1000, 1000, 3, 3}};
    GameObject entry = ladder();
    for (const Case& each : cases) {
        run.player().data.Achievement["taps_ac"] = each.handedIn;
        Achievement& rules = entry.achievement();
        EXPECT_EQ(rules.amountNeeded(), each.current) << "handed in " << each.handedIn;
        EXPECT_EQ(rules.completed(), each.completed) << "handed in " << each.handedIn;
        EXPECT_EQ(rules.completed(true), each.inProgress) << "handed in " << each.handedIn;
        EXPECT_EQ(rules.total(), 3);
    }
    // 5000 taps exceed every threshold, so the refusal can only come from the last tier being
    // handed in.
    run.player().tap_total = 5000;
    EXPECT_EQ(entry.canBuy(), "It appears you've already handed this one in.");
}

TEST_F(AchievementTest, TheGaugeStopsAtTheThreshold) {
    GameObject entry = ladder();
    // With 100 handed in, the tier in progress needs 1000: 250 taps show as they are, 5000 are cut
    // to 1000.
    run.player().data.Achievement["taps_ac"] = 100;
    run.player().tap_total = 250;
    EXPECT_EQ(entry.achievement().amountHave(false), 250);
    EXPECT_EQ(entry.canBuy(), "Need 1000 and I have 250.");
    run.player().tap_total = 5000;
    EXPECT_EQ(entry.achievement().amountHave(false), 1000);
    // An empty text means that nothing stands in the way.
    EXPECT_EQ(entry.canBuy(), "");
    EXPECT_EQ(entry.getDesc(), "Tap " + TWUtils::nf(1000) + " times");
}

TEST_F(AchievementTest, FiguresOfTheCrew) {
    const auto figure = [](const char* id) {
        return Game::getAsset(id)->achievement().amountHaveDynamic();
    };
    EXPECT_EQ(figure("rps_ac"), 0) << "no deckhand, no RPS";
    EXPECT_EQ(figure("crew_ac"), 0);

    Player& player = run.player();
    // The expected figures follow from these levels and upgrades: training is 12 + 30 + 5 = 47
    // over all three, while crew counts two of them, seafolk one, and upgrades 2 + 2 = 4.
    for (const auto& [id, level] : {std::pair{"pip_he", 12}, {"cook_he", 30}, {"otter_he", 5}}) {
        player.data["Hero"][id] = GameObject({{"id", id}, {"level", level}, {"upgrade_count", 2}});
    }
    EXPECT_EQ(figure("crew_ac"), 2);
    EXPECT_EQ(figure("seafolk_ac"), 1);
    EXPECT_EQ(figure("training_ac"), 47);
    EXPECT_EQ(figure("upgrade_ac"), 4);
    EXPECT_EQ(figure("rps_ac"), player.rpsTotal(true));
    EXPECT_GT(figure("rps_ac"), 0);
}

TEST_F(AchievementTest, ATierHandedInThroughThePopupPaysItsPearlsOnArrival) {
    Player& player = run.player();
    GameObject& fish = *Game::getAsset("fish_ac");
    player.fish_caught_total = 150;
    player.pearl_balance = 0;
    market.tapCentre(*HudTop::i().achievementsIcon);
    run.advance(0.8);
    HudAchievements& popup = HudAchievements::i();
    ASSERT_TRUE(popup.isOpen());
    const AchievementItem* row = nullptr;
    for (const auto& [place, item] : popup.items) {
        // Rows are matched by the address of their asset, so `fish` has to be the catalogue's own
        // entry and not a copy.
        if (&item->asset == &fish) {
            row = item.get();
        }
    }
    ASSERT_NE(row, nullptr);
    // A row near the end of the list cannot reach the top, so the position is limited to the
    // furthest scroll. The row has to be in view before its button is tapped.
    popup.scroll_container->setVerticalScrollPosition(
        std::min(row->y, popup.scroll_container->maxVerticalScrollPosition()));
    popup.scroll_container->validate();
    run.advance(0.3);
    market.tapCentre(*row->btn);
    // The hand-in is recorded at once, but the balance grows only when the pearls arrive, hence
    // the wait of up to 10 below.
    EXPECT_EQ(player.data.Achievement.get("fish_ac").toNumberOrZero(), 100);
    EXPECT_EQ(player.pearl_balance, 0) << "the pearls are still flying";
    EXPECT_TRUE(run.advanceUntil([&] { return player.pearl_balance == 5; }, 10));
    EXPECT_EQ(fish.canBuy(), "Need 1000 and I have 150.");
}

TEST_F(AchievementTest, NothingIsPublishedOffAndroid) {
    GameObject& fish = *Game::getAsset("fish_ac");
    // A tier is handed in, so there would be something to publish and only the platform holds it
    // back.
    run.player().data.Achievement["fish_ac"] = 100;
    fish.achievement().publish();
    EXPECT_FALSE(run.player().attached.get("achievement_published"));
    EXPECT_TRUE(run.gameServices.steps.empty());
}

// Not a fixture test, since the system has to be chosen when the driver is made, before the start.
TEST(AchievementOnAndroid, PublishesTheStepsUpToTheirCount) {
    GameDriver run({.kind = platform::SystemKind::Android});
    run.start();
    GameObject entry = ladder({{"achievement_id", "taps"}, {"achievement_count", 2}});
    entry.achievement().publish();
    EXPECT_FALSE(run.gameServices.steps.contains("taps")) << "nothing handed in";

    run.player().data.Achievement["taps_ac"] = 1000;
    entry.achievement().publish();
    run.advance(0.1);
    // Three tiers are complete, but `achievement_count` limits the steps to 2. The services know
    // the achievement as "taps", while the player's note of it is kept under the entry's id.
    EXPECT_EQ(run.gameServices.steps["taps"], 2);
    EXPECT_EQ(run.player().attached.get("achievement_published")["taps_ac"].toNumberOrZero(), 2);
}

TEST_F(AchievementTest, TheRefusalNamesTheThresholdAsTheCatalogueWritesIt) {
    GameObject& gold = *Game::getAsset("gold_ac");
    Player& player = run.player();
    player.gold_total = 250;
    // The threshold appears as its text, 1e4, while the amount is written out, as 2000000 is
    // below.
    EXPECT_EQ(gold.canBuy(), "Need 1e4 and I have 250.");
    player.data.Achievement["gold_ac"] = 1e4;
    player.gold_total = 2e6;
    run.advance(0.2);
    EXPECT_EQ(gold.canBuy(), "Need 1e9 and I have 2000000.");
}

} // namespace
} // namespace game::testing
