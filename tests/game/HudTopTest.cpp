/*
 * Plays a live game to check the top bar: the chest of offline gold, the level title and counter,
 * and the achievements badge. Chest tests write `passive_stats` on the player, have the icon
 * refreshed, then tap it and follow the coins, totals and saves that result. Other tests change
 * the player's record and read the bar's texts after a save, a restart or a change of language.
 * The chest must be filled and its icon showing before it is tapped, since a transparent one
 * ignores the tap.
 */
#include "game/display/hud/HudTop.h"

#include "GameDriver.h"
#include "WranglePlay.h"
#include "game/Catalogue.h"
#include "game/display/NiceText.h"
#include "game/model/Level.h"
#include "game/object/Achievement.h"
#include "game/util/Language.h"
#include "game/util/TWUtils.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <cmath>

namespace game::testing {
namespace {

class HudTopTest : public ::testing::Test {
protected:
    void SetUp() override { run.start(); }

    HudTop& hud() const { return HudTop::i(); }

    /// Puts the deckhands' catch of a time away in the chest.
    void fillChest(double gold, double seconds, int steps = 0) const {
        // The catch is fixed at 7 fish and 2 bosses, which the tests count on; `steps` is how far
        // the chest moves the stage counter.
        run.player().attached["passive_stats"] =
            Map{{"gold", gold},     {"secs", seconds},  {"level_count", steps},
                {"fish_caught", 7}, {"boss_caught", 2}, {"levels", 1}};
        // Writing the record does not show the chest by itself; this check reads it and brings the
        // icon up.
        HudTop::passiveGoldIconCheck();
    }

    /// Collects with a tap at its dimmest.
    void collect() {
        // Checked first because a tap on a chest at alpha 0 does nothing. A failure here leaves
        // this helper without the tap but does not end the calling test.
        ASSERT_EQ(hud().passiveGoldIcon->alpha, 0.2);
        angler.tapOn(*hud().passiveGoldIcon);
    }

    GameDriver run;
    // Built from `run`, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    Angler angler{run};
};

TEST_F(HudTopTest, TheChestThrowsTheOfflineGoldInCoinsByTheTimeAway) {
    struct Case {
        double hours;
        double deckhandGold;
        int coins;
    };
    // The number of coins follows the time and not the gold: 3 h and 7.2 h both throw 6, 12 h
    // throws 10 and 30 h throws 20, though the chest holds 1000 each time.
    for (const auto& [hours, deckhandGold, coins] :
         {Case{3, 1.5, 6}, Case{7.2, 1, 6}, Case{12, 1, 10}, Case{30, 1, 20}}) {
        run.game().vars.multipliers["deckhandGold"] = deckhandGold;
        // Read anew in each round, because the gold of the earlier rounds stays in the balance.
        const double before = run.player().gold_balance;
        fillChest(1000, hours * 3600);
        EXPECT_EQ(angler.coinsPaidBy([&] { collect(); }), coins) << hours;
        // The multiplier is applied on collection: 1000 in the chest at 1.5 pays 1500.
        EXPECT_EQ(run.player().gold_balance, before + 1000 * deckhandGold) << hours;
        EXPECT_EQ(hud().passiveGoldIcon->alpha, 0);
    }
}

TEST_F(HudTopTest, TheChestTellsOfTheCatchAndAddsTheCountsToTheRecord) {
    run.game().vars.multipliers["deckhandGold"] = 1.5;
    fillChest(1000, 3 * 3600);
    collect();
    EXPECT_EQ(run.player().fish_caught_total, 7);
    EXPECT_EQ(run.player().boss_caught_total, 2);
    // The chest carries `levels` of 1, but collecting it leaves the player's own level alone.
    EXPECT_EQ(run.player().level, 1);

    run.advance(1.5);
    std::string toast;
    // The toast may be spread over several texts, so they are joined before the search; 1000 at
    // 1.5 must read +1.5K.
    for (const auto& text : run.game().alertLayer->childrenOf<NiceText>()) {
        toast += text->getText();
    }
    EXPECT_NE(toast.find("+1.5K"), std::string::npos) << toast;
    EXPECT_NE(toast.find('3'), std::string::npos) << toast;
}

TEST_F(HudTopTest, TheChestStopsTheStageOneShortOfTheBossAndBringsANewTarget) {
    run.player().level_count = 3;
    const auto before = run.game().wrangle;
    fillChest(10, 600, 12);
    collect();
    // 3 + 12 would be 15, past the 10 of a level, so the counter is held at 9 and the boss is
    // still to be reached by playing.
    EXPECT_EQ(run.player().level_count, Level::fishPerLevel() - 1);
    EXPECT_EQ(hud()._level_countText->getText(), "9/10");
    EXPECT_NE(run.game().wrangle, before);
    EXPECT_FALSE(run.game().wrangle->isBoss());
    EXPECT_EQ(run.player().level, 1);
}

TEST_F(HudTopTest, ACollectionIsSavedWithoutTheChestAndPaysOnceIfTheGameIsKilledAtOnce) {
    const double before = run.player().gold_balance;
    fillChest(500, 3600);
    collect();
    // Killed before a single coin has arrived: the save of the collection must not hold the chest.
    run.kill();
    run.launch();
    run.waitForGame();
    EXPECT_FALSE(run.player().attached.get("passive_stats")["gold"]);
    EXPECT_EQ(HudTop::i().passiveGoldIcon->alpha, 0);
    // No coin had landed before the kill, so the full 500 must come from what the save of the
    // collection recorded.
    EXPECT_EQ(run.player().gold_balance, before + 500);

    // Time for late coins to land, then a second kill: gold still owed in the save would now be
    // paid twice and show as 1000.
    run.advance(5);
    run.kill();
    run.launch();
    run.waitForGame();
    EXPECT_EQ(run.player().gold_balance, before + 500);
}

TEST_F(HudTopTest, ATransparentChestTakesTheTouchAndDoesNothing) {
    run.advance(1);
    ASSERT_EQ(hud().passiveGoldIcon->alpha, 0);
    const double before = run.player().gold_balance;
    // Health and tap count are both kept, since a touch that reached the target would change them.
    const double health = run.game().wrangle->hp;
    const double taps = run.player().tap_total;
    angler.tapOn(*hud().passiveGoldIcon);
    EXPECT_EQ(run.game().wrangle->hp, health) << "the touch went through to the target";
    EXPECT_EQ(run.player().tap_total, taps);
    // Coins take time to arrive, so a wrongly started payment would show only after a wait.
    run.advance(3);
    EXPECT_EQ(run.player().gold_balance, before);
}

TEST_F(HudTopTest, ARestartFindsTheProgressWhereItWas) {
    for (int catches = 0; catches < 4; ++catches) {
        ASSERT_TRUE(angler.catchTarget());
        ASSERT_TRUE(angler.waitForNext());
    }
    // Coins still in flight would change the balance after it is read, and the comparison after
    // the restart would fail.
    ASSERT_TRUE(angler.waitForCoins());
    angler.buyWhileAffordable("Skill", Skill::TAP, 1);
    run.advance(3);
    const auto level = run.player().level;
    const auto counter = run.player().level_count;
    const double gold = run.player().gold_balance;
    const double taps = run.player().tap_total;
    const double tapLevel = run.player().tap().number("level");
    // With no gold and a tap level of 1 the sum is 1, and a restart that lost everything might
    // pass unnoticed.
    ASSERT_GT(gold + tapLevel, 1);

    run.restart();
    run.waitForGame();
    EXPECT_EQ(run.player().level, level);
    EXPECT_EQ(run.player().level_count, counter);
    EXPECT_EQ(run.player().gold_balance, gold);
    EXPECT_EQ(run.player().tap_total, taps);
    EXPECT_EQ(run.player().tap().number("level"), tapLevel);
    // The texts are checked as well as the record, on the bar fetched after the restart.
    EXPECT_EQ(HudTop::i()._gold_balanceText->getText(), TWUtils::nf(gold));
    EXPECT_EQ(HudTop::i()._level_countText->getText(),
              fmt::format("{}/{}", counter, Level::fishPerLevel()));
}

// The badge follows the saves: it counts what can be handed in, and hides when that is nothing.
TEST_F(HudTopTest, TheAchievementsBadgeCountsWhatIsReadyToHandIn) {
    const NiceText& badge = *hud().achievementsIconText;
    Player& player = run.player();
    player.saveUser();
    EXPECT_EQ(badge.alpha, 0) << "none ready";

    // Pointers into the player's record let one loop set each total and later read it back to hand
    // it in.
    const std::pair<const char*, double*> ready[]{{"fish_ac", &player.fish_caught_total},
                                                  {"tap_ac", &player.tap_total},
                                                  {"boss_ac", &player.boss_caught_total}};
    for (const auto& [id, figure] : ready) {
        *figure = Game::getAsset(id)->achievement().amountNeeded();
    }
    player.saveUser();
    // Each total stands exactly at the amount needed, so reaching it is enough, and the three add
    // up to 3.
    EXPECT_EQ(badge.getText(), "3");
    EXPECT_EQ(badge.alpha, 1);

    for (const auto& [id, figure] : ready) {
        // Noting the reached amount under the achievement's id marks it as handed in, so it no
        // longer counts as ready.
        player.data.Achievement[id] = *figure;
    }
    run.advance(0.2);
    player.saveUser();
    EXPECT_EQ(badge.alpha, 0) << "all handed in";
}

TEST_F(HudTopTest, TheTitleShowsTheLocationAndTheLevel) {
    EXPECT_EQ(hud()._levelText->getText(), "Shipwreck Bay Level 1");
    EXPECT_EQ(hud().meter->textName->getText().find("Level 1") != std::string::npos, true)
        << hud().meter->textName->getText();
    EXPECT_EQ(hud()._level_countText->getText(), fmt::format("{}/10", run.player().level_count));
}

// Centred across the whole width, as the title is drawn by default, a long location name at a
// four-figure level runs under the settings and achievements icons in most languages.
TEST_F(HudTopTest, TheTitleStandsBetweenTheSettingsAndTheAchievementsIcons) {
    const double left = hud().settingsIcon->stageBounds().right();
    const double right = hud().achievementsIcon->stageBounds().x;
    run.player().level = 1234;
    for (const char* language : {"en", "de", "pl", "ru"}) {
        Language::updatedLanguage(*Game::getAsset(std::string(language) + "_la"));
        for (const GameObject* location : run.game().data.inOrder("Level")) {
            // A location with `asset_override` shows the name of the one it borrows from, so that
            // id goes into the title in place of its own.
            hud()._levelText->setI18nKeys(
                {{"asset_id", location->get("asset_override") ? location->text("asset_override")
                                                              : location->id},
                 {"N", run.player().level}});
            engine::TextView& field = hud()._levelText->getTextField();
            // The letters themselves are measured, carried to stage coordinates, because the
            // field's box may be wider than what is drawn in it.
            const Rect ink = field.stageTransform().apply(field.textBounds());
            EXPECT_GE(ink.x, left) << language << ": " << field.text;
            EXPECT_LE(ink.right(), right) << language << ": " << field.text;
        }
    }
}

// A damaged save may hold anything in the chest: what is no number or below 0 counts as 0.
TEST_F(HudTopTest, TheChestTakesOnlyFiniteFiguresOfNoLessThanZero) {
    Player& player = run.player();
    // The totals start above 0 so that a bad figure would show: -1e9 added unchecked would leave
    // the fish count far below 100.
    player.fish_caught_total = 100;
    player.boss_caught_total = 10;
    const int level = player.level;
    const double nan = std::nan("");
    // Written directly, since `fillChest` fixes the catch. Gold is the one usable figure here, and
    // the bad ones beside it must not stop it from being paid.
    player.attached["passive_stats"] = Map{{"gold", 500},
                                           {"secs", nan},
                                           {"level_count", nan},
                                           {"fish_caught", -1e9},
                                           {"boss_caught", nan}};
    HudTop::passiveGoldIconCheck();
    collect();
    ASSERT_TRUE(angler.waitForCoins());
    EXPECT_EQ(player.fish_caught_total, 100);
    EXPECT_EQ(player.boss_caught_total, 10);
    EXPECT_EQ(player.level, level);
    // NaN spreads through sums, so one unchecked figure that reached the balance would spoil it
    // for good.
    EXPECT_TRUE(std::isfinite(player.gold_balance));
    EXPECT_GE(player.gold_balance, 500);
}

} // namespace
} // namespace game::testing
