/*
 * Drives whole simulated games through a prestige and checks what the next run keeps, loses and is
 * paid. The fixture builds a rich run at level 150 and saves it; each test then prestiges, either
 * through the market or by purchasing an order directly, and steps time past the rebuild. The
 * reset is saved at once, the game is rebuilt about two seconds later, and the award falls
 * afterwards as a rain. References taken before a rebuild belong to the old game, so the tests
 * fetch the player again from the driver.
 */
#include "GameDriver.h"
#include "MarketTouches.h"
#include "base/Base64.h"
#include "game/display/Mana.h"
#include "game/display/Pearl.h"
#include "game/display/PrestigeDetail.h"
#include "game/model/Hero.h"
#include "game/model/PlayerBackups.h"
#include "game/model/Rules.h"
#include "game/model/Skill.h"
#include "game/model/Wrangle.h"
#include "game/util/TWEvent.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

constexpr int PEARLS = 50;
constexpr int MANA = 7;
/// Level 150 and two thousand deckhand levels: 15 and 2, doubled.
constexpr double AWARD = 34;

TEST(SkillPrestigeRules, TheLevelPartOfTheAward) {
    const std::pair<int, double> table[] = {{1, 0},   {75, 0},   {90, 1},   {100, 2},  {105, 3},
                                            {120, 6}, {150, 15}, {200, 36}, {300, 99}, {500, 294}};
    for (const auto& [level, part] : table) {
        EXPECT_EQ(rules::manaFromLevel(level), part) << "level " << level;
    }
    // Deckhand levels count by whole thousands, so 999 still gives nothing and 2000 gives 2.
    EXPECT_EQ(rules::manaFromHeroes(999), 0);
    EXPECT_EQ(rules::manaFromHeroes(2000), 2);
}

/// A run at level 150 with two deckhands of 1000 levels each, some gold, pearls, mana and a
/// power, as a restart has built it.
class SkillPrestigeTest : public ::testing::Test {
protected:
    void SetUp() override {
        run.start();
        Player& player = run.player();
        player.level = 150;
        player.level_max = 150;
        // Neither this count nor the gold below is a value that a new run starts with, so a reset
        // that skipped one of them would show.
        player.level_count = 4;
        player.gold_balance = 12345;
        player.pearl_balance = PEARLS;
        player.mana_balance = MANA;
        for (const char* id : {"pip_he", "cook_he"}) {
            player.data["Hero"][id] =
                GameObject({{"id", id}, {"level", 1000}, {"upgrade_count", 3}});
            run.game().heroGroup->add<Hero>(*Game::getAsset(id));
        }
        player.data["Skill"]["1_sk"] = GameObject({{"id", "1_sk"}, {"level", 3}});
        player.data["Power"]["1_po"] =
            GameObject({{"id", "1_po"}, {"level", 2}, {"created_at", 1}});
        // Stored passive earnings must not outlive the reset: later tests look for this gold entry
        // and expect it to be gone.
        player.attached["passive_stats"] = Map{{"gold", 999}};
        player.rebuildMultipliers();
        player.rpsTotal(true);
        // A restart would have the level repaired down to what the crew can hold.
        ASSERT_TRUE(player.saveUser(true));
        // Proves that the crew really earns here. Without it, a later rate of 0 would say nothing
        // about the reset.
        ASSERT_GT(run.player().rps_total, 0);
        ASSERT_EQ(Mana::getManaTotal(), AWARD);
    }

    // Purchases a hand-made prestige order, without the market and its popup. The award is taken
    // from the caller, not worked out from the level, so the tests pass the 34 that SetUp has
    // checked.
    static void prestigeNow(double award) {
        GameObject order({{"id", Skill::PRESTIGE}, {"prestige", award}});
        order.purchase();
    }

    /// Kills the game, and starts it again until its record is settled.
    void killAndStart() {
        run.kill();
        run.start();
        run.advance(1);
    }

    // Must stay declared before the market helper, which is built from it and is destroyed first.
    GameDriver run;
    MarketTouches market{run};
};

TEST_F(SkillPrestigeTest, APrestigeResetsTheRunAndRainsTheAwardOnTheNextOne) {
    // Kept only to compare addresses; it must not be dereferenced once the game has been rebuilt.
    const Game* old = &run.game();
    market.prestigeByHand();
    Player& player = run.player();
    EXPECT_EQ(player.prestige_total, 1);
    EXPECT_EQ(player.level, 1);
    EXPECT_EQ(player.number("prestige_lost_gold"), 12345);

    // Just past the two seconds for which the old scene stays; the game is then awaited, because
    // building it takes time of its own.
    run.advance(2.1);
    run.waitForGame();
    ASSERT_NE(&run.game(), old);
    const Player& after = run.player();
    EXPECT_EQ(after.level, 1);
    EXPECT_EQ(after.level_count, 1);
    // The highest level reached survives, although the current level is back at 1.
    EXPECT_EQ(after.level_max, 150);
    EXPECT_EQ(after.gold_balance, 0);
    EXPECT_EQ(after.pearl_balance, PEARLS);
    EXPECT_EQ(after.mana_balance, MANA) << "the award comes as a rain";
    EXPECT_TRUE(after.data.group("Hero").empty());
    EXPECT_TRUE(run.game().heroGroup->childrenOf<Hero>().empty());
    // The fixture's 1_sk is gone, and the one entry left is the tap, at level 1. Powers, unlike
    // skills, keep their level.
    ASSERT_EQ(after.data.group("Skill").size(), 1U);
    EXPECT_EQ(run.player().tap().level(), 1);
    ASSERT_NE(run.player().power("1_po"), nullptr);
    EXPECT_EQ(run.player().power("1_po")->level(), 2);
    EXPECT_FALSE(after.attached.get("passive_stats")["gold"]);
    // The rows of the old market are gone, and hear nothing.
    TWEvent::dispatch("LevelChanged");
    TWEvent::dispatch("CostChanged", Map{{"asset_id", "skill_sp"}});

    run.advance(3.1);
    // Comparing the whole list also proves that the toast came only once.
    EXPECT_EQ(market.toasts(), std::vector<std::string>{"+34 Mana from Prestige!"});
    // The balance has to reach exactly 7 + 34 = 41. The five seconds after that would reveal a
    // coin credited twice.
    EXPECT_TRUE(run.advanceUntil([&] { return run.player().mana_balance == MANA + AWARD; }, 10));
    run.advance(5);
    EXPECT_EQ(run.player().mana_balance, MANA + AWARD);
}

// The parameter is the number of seconds between the purchase and the kill.
class SkillPrestigeKillTest : public SkillPrestigeTest,
                              public ::testing::WithParamInterface<double> {};

// Whenever the game is killed after the reset was saved, the award is paid, and only once.
TEST_P(SkillPrestigeKillTest, TheAwardIsSavedWithTheResetAndPaidOnce) {
    prestigeNow(AWARD);
    run.advance(GetParam());
    killAndStart();
    EXPECT_EQ(run.player().level, 1);
    // The full 41 is there as soon as the record is settled, without waiting for a rain. When the
    // kill came in the middle of the rain, only what had not yet been credited may be added.
    EXPECT_EQ(run.player().mana_balance, MANA + AWARD);
    // A second restart finds a record whose award is already paid, and must not pay it again.
    run.advance(10);
    killAndStart();
    EXPECT_EQ(run.player().mana_balance, MANA + AWARD);
}

// Before the rebuild, before the rain, while it falls, and after it has arrived.
INSTANTIATE_TEST_SUITE_P(KilledAfter, SkillPrestigeKillTest, ::testing::Values(0.5, 3, 5.5, 12));

TEST_F(SkillPrestigeTest, AResetThatCannotBeSavedAwardsNothing) {
    const Game* old = &run.game();
    // This mark makes the save fail, and the prestige has to leave the run untouched when it does.
    run.player().attached["corrupt_at"] = 1;
    prestigeNow(AWARD);
    // Longer than the two seconds to a rebuild plus the three to the rain, so a late effect of
    // either would be seen.
    run.advance(6);
    EXPECT_EQ(&run.game(), old) << "no rebuild";
    EXPECT_EQ(run.player().level, 150);
    EXPECT_EQ(run.player().prestige_total, 0);
    EXPECT_EQ(run.player().data.group("Hero").size(), 2U);
    EXPECT_EQ(run.player().mana_balance, MANA);
    EXPECT_EQ(TW::vars().prestiged, 0);
}

TEST_F(SkillPrestigeTest, WhatIsUnderWayCreditsTheNewRunOnlyInPearlsAndMana) {
    // Back to a catch that a tap makes.
    Player& player = run.player();
    player.level = 1;
    player.level_count = 9;
    // A tap this strong makes a catch within seconds at level 1. The damage is worked out again
    // after the change, so that the taps use the new level.
    player.tap().fields["level"] = 200;
    player.dmgTotal(true);
    const double caught = player.fish_caught_total;
    // The condition itself taps on every check, so tapping goes on until a catch is counted or
    // five seconds are over.
    ASSERT_TRUE(run.advanceUntil(
        [&] {
            run.tapTarget();
            return player.fish_caught_total > caught;
        },
        5));
    // The ledger holds what has been won but not yet credited. Without gold in it, the zero
    // balance expected later would prove nothing.
    ASSERT_GT(player.ledger.toMap().get("gold").toNumberOrZero(), 0) << "coins on their way";
    Pearl::spawn(5);
    Mana::spawn(3);

    prestigeNow(AWARD);
    run.advance(2.1);
    run.waitForGame();
    // Waits until the ledger of the new run is empty, so the balances below are final: pearls 50 +
    // 5 = 55, mana 7 + 3 + 34 = 44, and no gold.
    EXPECT_TRUE(run.advanceUntil([&] { return run.player().ledger.toMap().empty(); }, 20));
    EXPECT_EQ(run.player().gold_balance, 0);
    EXPECT_EQ(run.player().level, 1);
    EXPECT_EQ(run.player().level_count, 1);
    EXPECT_EQ(run.player().pearl_balance, PEARLS + 5);
    EXPECT_EQ(run.player().mana_balance, MANA + 3 + AWARD);
}

TEST_F(SkillPrestigeTest, TheOldCrewEarnsNothingWhileTheGameIsAway) {
    prestigeNow(AWARD);
    // The reset is saved by now, but the rebuild has not happened. The three hours then pass with
    // no game running, and must be reckoned with the new, empty crew.
    run.advance(0.5);
    run.kill();
    run.clock.advance(3 * 3600);
    run.start();
    run.advance(1);
    EXPECT_EQ(run.player().rps_total, 0);
    EXPECT_FALSE(run.player().attached.get("passive_stats")["gold"]);
    EXPECT_EQ(run.player().gold_balance, 0);
}

// The restored backup takes the place of the run that the prestige would end: the rebuild starts
// it as it was saved, the run earns no award, and from then on the game saves again.
TEST_F(SkillPrestigeTest, APrestigeWhileARestoredBackupWaitsStartsTheBackup) {
    // Its figures differ from the fixture's, so each check below tells which of the two runs was
    // started.
    PlayerRecord backup;
    backup.level = 42;
    backup.level_max = 42;
    backup.gold_balance = 5000;
    backup.pearl_balance = 3;
    backup.mana_balance = 2;
    backup.prestige_total = 4;
    CloudBackups::onChangeToGotBackups(
        Map{{"0", Map{{"id", 9},
                      {"created_ago", "2 hours ago"},
                      {"backup", base::encodeBase64(backup.encode())}}}});
    run.advance(1);
    const auto* popup = dynamic_cast<CloudBackups*>(run.game().vars.ap.get());
    ASSERT_NE(popup, nullptr);
    const auto buttons = popup->sub_container->childrenOf<Btn>();
    ASSERT_EQ(buttons.size(), 1U);
    // The button is tapped four times, with a frame after each tap so that it is handled before
    // the next. After the last one the backup waits for a reload.
    for (int tap = 0; tap < 4; ++tap) {
        market.tapCentre(*buttons.front());
        run.frame();
    }
    ASSERT_TRUE(run.game().vars.change_to_waiting_to_reload);
    run.advance(1);

    const Game* old = &run.game();
    market.prestigeByHand();
    run.advance(2.1);
    run.waitForGame();
    ASSERT_NE(&run.game(), old);
    EXPECT_FALSE(run.game().vars.change_to_waiting_to_reload);
    Player& player = run.player();
    EXPECT_EQ(player.level, 42);
    EXPECT_EQ(player.gold_balance, 5000);
    EXPECT_EQ(player.pearl_balance, 3);
    EXPECT_EQ(player.prestige_total, 4);
    // The backup holds no powers, so finding none shows that it replaced the old run and was not
    // merged into it.
    EXPECT_EQ(player.power("1_po"), nullptr);
    // The toast would come about three seconds after the rebuild. Other toasts are allowed, so
    // each is searched for the phrase.
    run.advance(3.5);
    for (const std::string& toast : market.toasts()) {
        EXPECT_EQ(toast.find("Mana from Prestige"), std::string::npos) << toast;
    }
    run.advance(6);
    EXPECT_EQ(run.player().mana_balance, 2) << "no award";

    // Differs from the backup's 5000, so reading 6000 after the restart proves that this later
    // save was the one loaded.
    run.player().gold_balance = 6000;
    EXPECT_TRUE(run.player().saveUser(true));
    killAndStart();
    EXPECT_EQ(run.player().gold_balance, 6000);
    EXPECT_EQ(run.player().level, 42);
}

TEST_F(SkillPrestigeTest, WithNoAwardTheConfirmationOpensThePopupAgain) {
    run.player().level = 75;
    // Level 75 gives no award, and two deckhands of 400 make 800, short of the first thousand, so
    // the total is 0.
    for (auto& [id, deckhand] : run.player().data["Hero"]) {
        deckhand.fields["level"] = 400;
    }
    ASSERT_EQ(Mana::getManaTotal(), 0);
    const Game* old = &run.game();
    market.prestigeByHand();
    run.advance(3);
    EXPECT_EQ(&run.game(), old);
    EXPECT_EQ(run.player().level, 75);
    EXPECT_EQ(run.player().prestige_total, 0);
    EXPECT_EQ(run.game().alertLayer->childrenOf<PrestigeDetail>().size(), 1U) << "a fresh popup";
}

// The old scene shows for two seconds more, but its taps, hits and catches count in neither run.
TEST_F(SkillPrestigeTest, TheOldSceneCountsNothingBeforeTheRebuild) {
    Player& player = run.player();
    player.tap().fields["level"] = 200;
    player.dmgTotal(true);
    // Copied as numbers, because the player they are read from goes away with the old game.
    const double taps = player.tap_total;
    const double caught = player.fish_caught_total + player.boss_caught_total;
    const Game* old = &run.game();
    prestigeNow(AWARD);
    int tapped = 0;
    // One tap each tenth of a second until the rebuild replaces the game. The limit of 40 ends the
    // loop after four seconds if no rebuild comes.
    for (; &run.game() == old && tapped < 40; ++tapped) {
        run.tapTarget();
        run.advance(0.1);
    }
    // Makes sure that enough taps fell on the old scene for the unchanged totals to mean
    // something.
    ASSERT_GT(tapped, 10);
    run.waitForGame();
    run.advance(5);
    const Player& after = run.player();
    EXPECT_EQ(after.level, 1);
    EXPECT_EQ(after.level_count, 1);
    EXPECT_EQ(after.gold_balance, 0);
    EXPECT_EQ(after.tap_total, taps);
    EXPECT_EQ(after.fish_caught_total + after.boss_caught_total, caught);
}

} // namespace
} // namespace game::testing
