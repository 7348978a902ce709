/*
 * Plays boss fights in a simulated game, from the catch that brings the boss to its escape, its
 * capture or the player's leaving, and checks the level, the count within the stage, the countdown
 * and the two fight buttons. catchLastFish() sets the count one short of the stage's length and
 * makes the catch that leads to the boss; meetATooStrongBoss() does so at a level whose boss is
 * put off until the fight button is tapped. The stage's length follows a multiplier that some
 * tests change halfway, so it is read when it is needed.
 */
#include "game/model/Boss.h"

#include "GameDriver.h"
#include "WranglePlay.h"
#include "game/display/NiceText.h"
#include "game/display/hud/HudTop.h"
#include "game/model/Level.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game::testing {
namespace {

class BossTest : public ::testing::Test {
protected:
    void SetUp() override { run.start(); }

    // Looked up at each call because the game swaps its target during a test. A test that wants to
    // notice the swap keeps its own pointer from before.
    Wrangle& target() const { return *run.game().wrangle; }
    HudTop& hud() const { return HudTop::i(); }
    double secondsShown() const { return std::stod(hud()._timerText->getText()); }
    // Works out the remaining time from the limit and the start, apart from what the HUD shows: a
    // limit of 30 that began 1400 ms ago leaves 28.6. It means something only once init_at is set,
    // as an unset start counts as 0.
    double secondsLeft() const {
        return target().timer_secs - (run.clock.nowMs() - target().init_at.value_or(0)) / 1000;
    }

    /// Catches the last fish of the stage, and waits for what comes after it.
    void catchLastFish() {
        ASSERT_FALSE(target().isBoss());
        // With the usual stage of ten this puts the count at 9, so a single catch is enough. A
        // failed assertion here ends the helper but not the test that called it.
        run.player().level_count = Level::fishPerLevel() - 1;
        ASSERT_TRUE(angler.catchTarget());
        ASSERT_TRUE(angler.waitForNext());
    }

    /// The boss of level 5 is far too strong for a new player's taps.
    void meetATooStrongBoss() {
        // The level has to be set before the catch, because the boss that comes after it depends
        // on the level.
        run.player().level = 5;
        catchLastFish();
        // The boss is put off: an ordinary fish comes instead, the count stands one short of the
        // stage again, and the fight button is offered.
        ASSERT_FALSE(target().isBoss());
        ASSERT_EQ(run.player().level_count, Level::fishPerLevel() - 1);
        ASSERT_TRUE(run.advanceUntil([&] { return Angler::showing(*run.game()._fightButton); }, 2));
    }

    // Looks for the line as a part of each text, and finds only banners that are still on the
    // layer.
    bool bannerShows(const std::string& line) const {
        for (const auto& text : run.game().textLayer->childrenOf<NiceText>()) {
            if (text->getText().find(line) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    GameDriver run;
    // Must stay below run, which it is built from: members are initialised in the order of their
    // declaration.
    Angler angler{run};
};

TEST_F(BossTest, ABossThatGetsAwayPutsThePlayerOneStepBackAndComesAgainWithAFullCountdown) {
    catchLastFish();
    ASSERT_TRUE(target().isBoss());
    EXPECT_EQ(target().id, "crab_bo") << "the location's mini boss";
    EXPECT_EQ(target().bossMult, 2);
    EXPECT_TRUE(bannerShows("TINY"));
    EXPECT_TRUE(
        Angler::showing(*run.game()._fightLeaveButton) ||
        run.advanceUntil([&] { return Angler::showing(*run.game()._fightLeaveButton); }, 1));

    // The countdown began with the drop-in.
    run.advance(1);
    EXPECT_NEAR(secondsShown(), secondsLeft(), 0.15);
    // Of the 1.4 seconds gone from 30, one is the advance above and the rest went by during the
    // drop-in and the wait for the button.
    EXPECT_NEAR(secondsShown(), 28.6, 0.2);
    EXPECT_EQ(hud()._timerText->getText().find('.'), 2U) << "shown in tenths";
    // Kept to notice when the target changes, and to show later that the very same object comes
    // back.
    const auto boss = run.game().wrangle;
    ASSERT_TRUE(run.advanceUntil([&] { return run.game().wrangle != boss; }, 30));
    EXPECT_EQ(hud()._timerText->getText(), "0");
    EXPECT_TRUE(bannerShows("GOT AWAY"));
    EXPECT_EQ(run.player().level, 1);
    // The escape takes one step off the full count, so one more catch is due before the boss
    // returns.
    EXPECT_EQ(run.player().level_count, Level::fishPerLevel() - 1);
    EXPECT_FALSE(target().isBoss());
    run.advance(0.5);
    EXPECT_EQ(hud()._timerMeter->alpha, 0);
    EXPECT_FALSE(Angler::showing(*run.game()._fightLeaveButton));
    EXPECT_FALSE(Angler::showing(*run.game()._fightButton));

    // The next catch brings it back, and it gets away again when its new countdown ends.
    ASSERT_TRUE(angler.catchTarget());
    ASSERT_TRUE(angler.waitForNext());
    // As the object is reused, its old countdown has to be started anew, or the boss would come
    // back with its time already over.
    ASSERT_EQ(run.game().wrangle, boss);
    run.advance(0.5);
    EXPECT_NEAR(secondsShown(), secondsLeft(), 0.15);
    EXPECT_NEAR(secondsShown(), 29.1, 0.2);
    ASSERT_TRUE(run.advanceUntil([&] { return run.game().wrangle != boss; }, 31));
    EXPECT_EQ(run.player().level_count, Level::fishPerLevel() - 1);
    EXPECT_EQ(run.player().level, 1);
}

TEST_F(BossTest, TheCountdownStandsStillWhileTheGameIsInTheBackground) {
    catchLastFish();
    ASSERT_TRUE(target().isBoss());
    run.advance(4);
    const double before = secondsShown();
    run.deactivate();
    run.advance(60);
    run.activate();
    run.advance(0.3);
    // Only the 0.3 seconds after the return are taken off, and none of the 60 in the background.
    EXPECT_NEAR(secondsShown(), before - 0.3, 0.15);
    EXPECT_TRUE(target().isBoss());

    // Its time then runs out as it would have without the break.
    const auto boss = run.game().wrangle;
    // Of the time shown before the break 0.3 seconds are already used, so this leaves about 0.7:
    // the boss is still there, and must go within the 1.5 seconds allowed next.
    run.advance(before - 1);
    EXPECT_EQ(run.game().wrangle, boss);
    EXPECT_TRUE(run.advanceUntil([&] { return run.game().wrangle != boss; }, 1.5));
}

TEST_F(BossTest, TheLevelRisesWhenTheBossIsCaught) {
    catchLastFish();
    ASSERT_TRUE(target().isBoss());
    ASSERT_TRUE(angler.catchTarget());
    EXPECT_EQ(run.player().level, 1) << "not before the fade";
    EXPECT_EQ(hud()._timerMeter->alpha > 0, true);
    run.advance(0.3);
    EXPECT_EQ(hud()._timerMeter->alpha, 0);
    ASSERT_TRUE(angler.waitForNext());
    EXPECT_EQ(run.player().level, 2);
    // A new level opens with a count of 1, not 0.
    EXPECT_EQ(run.player().level_count, 1);
    EXPECT_EQ(run.player().boss_caught_total, 1);
    run.advance(0.5);
    EXPECT_FALSE(Angler::showing(*run.game()._fightLeaveButton));
    EXPECT_FALSE(Angler::showing(*run.game()._fightButton));
}

TEST_F(BossTest, LeavingAFightStepsBackAndTheFightButtonBringsTheBossWithAFullCountdown) {
    catchLastFish();
    ASSERT_TRUE(target().isBoss());
    const auto boss = run.game().wrangle;
    ASSERT_TRUE(
        run.advanceUntil([&] { return Angler::showing(*run.game()._fightLeaveButton); }, 1));
    // Uses up ten seconds of the first fight, so the 29.5 at the end can only come from a
    // countdown that started over.
    run.advance(10);
    angler.tapOn(*run.game()._fightLeaveButton);
    EXPECT_FALSE(target().isBoss());
    EXPECT_EQ(run.player().level_count, Level::fishPerLevel() - 1);
    run.advance(0.3);
    EXPECT_EQ(hud()._timerMeter->alpha, 0);
    ASSERT_TRUE(run.advanceUntil([&] { return Angler::showing(*run.game()._fightButton); }, 1));

    angler.tapOn(*run.game()._fightButton);
    EXPECT_EQ(run.game().wrangle, boss);
    // The button puts the count back to the full stage, the place where the boss stands.
    EXPECT_EQ(run.player().level_count, Level::fishPerLevel());
    run.advance(0.5);
    EXPECT_NEAR(secondsShown(), 29.5, 0.15);
}

TEST_F(BossTest, ATooStrongBossWaitsForTheFightButtonAndASecondTapDoesNotRaiseTheLevel) {
    meetATooStrongBoss();
    // The player keeps catching fish one short of the boss.
    ASSERT_TRUE(angler.catchTarget());
    ASSERT_TRUE(angler.waitForNext());
    EXPECT_FALSE(target().isBoss());
    EXPECT_EQ(run.player().level_count, Level::fishPerLevel() - 1);

    // Two quick taps on the button, while it slides away and the leave button comes.
    angler.tapOn(*run.game()._fightButton);
    // By now the boss is there and the count is full. If this tap were taken as one more step, the
    // level would rise without a win.
    angler.tapOn(*run.game()._fightButton);
    EXPECT_TRUE(target().isBoss());
    EXPECT_EQ(target().id, "shark_bo") << "the location's final boss";
    EXPECT_EQ(target().bossMult, 10);
    EXPECT_EQ(run.player().level, 5);
    EXPECT_EQ(run.player().level_count, Level::fishPerLevel());
}

TEST_F(BossTest, TheFightButtonWhileACaughtFishFadesBringsTheBossAndNoLevel) {
    meetATooStrongBoss();
    ASSERT_TRUE(angler.catchTarget());
    // The tap comes before the caught fish has made way for the next target. The boss takes its
    // place at once, and the end of the fade must not add a second step, which would lift the
    // level to 6.
    angler.tapOn(*run.game()._fightButton);
    ASSERT_TRUE(target().isBoss());
    run.advance(1);
    EXPECT_EQ(run.player().level, 5);
    EXPECT_EQ(run.player().level_count, Level::fishPerLevel());
    EXPECT_TRUE(target().isBoss());
}

TEST_F(BossTest, AStageShortenedDuringAFightStillRisesOnlyWithItsBoss) {
    catchLastFish();
    ASSERT_TRUE(target().isBoss());
    ASSERT_TRUE(
        run.advanceUntil([&] { return Angler::showing(*run.game()._fightLeaveButton); }, 1));
    // A power bought meanwhile takes two targets off the stage.
    run.game().vars.multipliers["fishPerStage"] = 3;
    // The multiplier less one comes off a stage of ten: 3 leaves 8, 1 leaves all ten and 10 leaves
    // a single target.
    ASSERT_EQ(Level::fishPerLevel(), 8);
    angler.tapOn(*run.game()._fightLeaveButton);
    EXPECT_EQ(run.player().level, 1);
    // One short of the new length of 8, although the fight began with a count of 10.
    EXPECT_EQ(run.player().level_count, 7);
    ASSERT_TRUE(run.advanceUntil([&] { return Angler::showing(*run.game()._fightButton); }, 1));
    angler.tapOn(*run.game()._fightButton);
    ASSERT_TRUE(target().isBoss());
    // The boss has only just been brought in by the button, so the test waits until it is ready
    // before striking it.
    ASSERT_TRUE(run.advanceUntil([&] { return target().ready; }, 1));
    ASSERT_TRUE(angler.catchTarget());
    ASSERT_TRUE(angler.waitForNext());
    EXPECT_EQ(run.player().level, 2);
    EXPECT_EQ(run.player().level_count, 1);
}

TEST_F(BossTest, ABossCaughtAfterTheStageGrewLongerStillRaisesTheLevel) {
    run.game().vars.multipliers["fishPerStage"] = 3;
    catchLastFish();
    ASSERT_TRUE(target().isBoss());
    ASSERT_EQ(run.player().level_count, 8);
    // The power that shortened it is salvaged during the fight.
    run.game().vars.multipliers["fishPerStage"] = 1;
    // The stage is ten long again while the count still stands at 8, so a rise decided by the
    // count alone would not happen here.
    ASSERT_TRUE(angler.catchTarget());
    ASSERT_TRUE(angler.waitForNext());
    EXPECT_EQ(run.player().level, 2);
    EXPECT_EQ(run.player().level_count, 1);
}

TEST_F(BossTest, TheLeaveButtonWhileACaughtBossFadesKeepsTheWin) {
    catchLastFish();
    ASSERT_TRUE(target().isBoss());
    ASSERT_TRUE(
        run.advanceUntil([&] { return Angler::showing(*run.game()._fightLeaveButton); }, 1));
    ASSERT_TRUE(angler.catchTarget());
    // The win is already certain though the level has not risen yet, so leaving now must neither
    // step the count back nor offer the fight again.
    angler.tapOn(*run.game()._fightLeaveButton);
    ASSERT_TRUE(angler.waitForNext());
    EXPECT_EQ(run.player().level, 2);
    EXPECT_EQ(run.player().level_count, 1);
    EXPECT_FALSE(Angler::showing(*run.game()._fightButton));
}

TEST_F(BossTest, TheChestWhileACaughtBossFadesKeepsTheWin) {
    catchLastFish();
    ASSERT_TRUE(target().isBoss());
    run.player().attached["passive_stats"] = Map{{"gold", 100}, {"level_count", 3}, {"secs", 3600}};
    HudTop::passiveGoldIconCheck();
    run.advance(0.5);
    ASSERT_TRUE(angler.catchTarget());
    angler.tapOn(*hud().passiveGoldIcon);
    EXPECT_EQ(run.player().level, 2);
    // The win opens level 2 with a count of 1, and the chest adds its level_count of 3.
    EXPECT_EQ(run.player().level_count, 4);
    // The chest has settled the pending win at once. Time runs past the end of the fade to show
    // that the win is not counted a second time.
    ASSERT_TRUE(run.advanceUntil([&] { return run.game().wrangle->ready; }, 2));
    run.advance(1);
    EXPECT_EQ(run.player().level, 2);
    EXPECT_EQ(run.player().level_count, 4);
}

TEST_F(BossTest, TheFightButtonFarFromTheEndOfTheStageOnlySlidesAway) {
    meetATooStrongBoss();
    // Two short of the end, 8 of 10: a single step would not reach the boss, so the button must
    // not bring it.
    run.player().level_count = Level::fishPerLevel() - 2;
    const auto fish = run.game().wrangle;
    angler.tapOn(*run.game()._fightButton);
    run.advance(1);
    EXPECT_EQ(run.game().wrangle, fish);
    EXPECT_EQ(run.player().level_count, Level::fishPerLevel() - 2);
    EXPECT_FALSE(Angler::showing(*run.game()._fightButton));
}

TEST_F(BossTest, ABossComesBackWithTheSizeOfTheLevelItIsFoughtAt) {
    const auto boss = Wrangle::getFromPool("crab_bo");
    EXPECT_EQ(boss->bossMult, 2);
    run.player().level = 3;
    EXPECT_EQ(Wrangle::getFromPool("crab_bo"), boss);
    // The size is worked out at each fetch, as the pool hands back the same object. It is twice
    // the level wherever these tests look: 2 at level 1, 6 at level 3 and 10 at level 5.
    EXPECT_EQ(boss->bossMult, 6);
}

TEST_F(BossTest, ABossWithoutTimeNeverGetsAway) {
    run.game().vars.multipliers["bossTime"] = 0.02;
    // No time at all makes every boss look too strong.
    catchLastFish();
    ASSERT_FALSE(target().isBoss());
    ASSERT_TRUE(run.advanceUntil([&] { return Angler::showing(*run.game()._fightButton); }, 2));
    angler.tapOn(*run.game()._fightButton);
    ASSERT_TRUE(target().isBoss());
    const auto boss = run.game().wrangle;
    // Well past the 30 seconds that a boss has at a multiplier of 1.
    run.advance(45);
    EXPECT_EQ(run.game().wrangle, boss);
    EXPECT_TRUE(boss->alive);
}

TEST_F(BossTest, TheTimeLimitFollowsTheBossTimeMultiplier) {
    // Thirty seconds times the multiplier, with the fraction dropped: 1.25 gives 37.5 and so 37,
    // and 0.02 gives 0.6 and so 0.
    for (const auto& [bossTime, seconds] : {std::pair{1.0, 30}, {1.25, 37}, {0.02, 0}}) {
        run.game().vars.multipliers["bossTime"] = bossTime;
        const auto boss = Wrangle::getFromPool("crab_bo");
        EXPECT_EQ(boss->timer_secs, seconds) << bossTime;
    }
}

TEST_F(BossTest, OnAStageOfOneTargetABossPutOffAfterAWonFightTakesTheLeaveButtonAway) {
    run.game().vars.multipliers["fishPerStage"] = 10;
    ASSERT_EQ(Level::fishPerLevel(), 1);
    catchLastFish();
    ASSERT_TRUE(target().isBoss());
    ASSERT_TRUE(
        run.advanceUntil([&] { return Angler::showing(*run.game()._fightLeaveButton); }, 1));

    // Level 2 is due its boss at once, and it is too strong for a new player's taps.
    ASSERT_TRUE(angler.catchTarget());
    ASSERT_TRUE(angler.waitForNext());
    ASSERT_EQ(run.player().level, 2);
    ASSERT_FALSE(target().isBoss());
    // Level 2 opened with a count of 1, which already fills a stage of one target. Putting its
    // boss off took the count back to 0.
    ASSERT_EQ(run.player().level_count, 0);
    run.advance(1);
    // The two buttons share one place: only the fight button shows.
    EXPECT_TRUE(Angler::showing(*run.game()._fightButton));
    EXPECT_FALSE(Angler::showing(*run.game()._fightLeaveButton));
    EXPECT_EQ(run.game()._fightLeaveButton->alpha, 0);
}

/// The shortcut power at its first level takes one target off every stage: the boss comes at 9.
void buyTheShortcut(GameDriver& run) {
    // The power goes into the player's data and the multipliers are then rebuilt, unlike in the
    // tests above, which write the multiplier directly.
    run.player().data["Power"]["29_po"] =
        GameObject({{"id", "29_po"}, {"level", 1}, {"created_at", 1}});
    run.player().rebuildMultipliers();
    ASSERT_EQ(Level::fishPerLevel(), 9);
}

TEST_F(BossTest, AFishCaughtOnAStageShortenedToWhereItStandsBringsTheBoss) {
    run.player().level_count = Level::fishPerLevel() - 1;
    ASSERT_FALSE(target().isBoss());
    // The count of 9 now equals the stage's length while an ordinary fish is still the target. Its
    // catch must bring the boss, not carry the count on to 10 or raise the level without a fight.
    buyTheShortcut(run);
    ASSERT_TRUE(angler.catchTarget());
    ASSERT_TRUE(angler.waitForNext());
    EXPECT_TRUE(target().isBoss());
    EXPECT_EQ(run.player().level, 1);
    EXPECT_EQ(run.player().level_count, 9);
}

TEST_F(BossTest, TheFightButtonOnAStageShortenedToWhereThePlayerWaitsBringsTheBoss) {
    meetATooStrongBoss();
    ASSERT_EQ(run.player().level_count, 9);
    buyTheShortcut(run);
    // The count is already full, so the button must bring the boss without adding the step it
    // usually adds.
    angler.tapOn(*run.game()._fightButton);
    EXPECT_TRUE(target().isBoss());
    EXPECT_EQ(run.player().level, 5);
    EXPECT_EQ(run.player().level_count, 9);
}

} // namespace
} // namespace game::testing
