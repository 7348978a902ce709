#include "game/display/hud/HudSkill.h"

#include "GameDriver.h"
#include "game/display/NiceText.h"
#include "game/display/hud/HudStats.h"
#include "game/model/Avatar.h"
#include "game/model/Rules.h"
#include "game/model/Skill.h"
#include "game/model/Wrangle.h"
#include "game/util/GameImage.h"
#include "game/util/GameMovieClip.h"
#include "game/util/TWUtils.h"

#include <gtest/gtest.h>

#include <set>

namespace game::testing {
namespace {

/// A running game whose player has owned these skills, at level 1, since before it started.
class HudSkillTest : public ::testing::Test {
protected:
    void own(std::initializer_list<const char*> skillIds) {
        run.start();
        run.restartOwning(skillIds);
    }

    HudSkill& button(const std::string& skillId) { return *HudStats::i().hudSkills.at(skillId); }

    void touch(const std::string& skillId) {
        const Point middle = button(skillId).localToGlobal({30, 30});
        run.tapStage(middle.x, middle.y);
    }

    double startedAt(const std::string& skillId) {
        return button(skillId).player_obj()->number("started_at");
    }

    /// The target stays on the line, however hard it is hit.
    void toughenTarget() {
        ASSERT_TRUE(run.advanceUntil([&] { return run.game().wrangle->ready; }, 5));
        run.game().wrangle->hp = 1e15;
    }

    GameDriver run;
};

TEST_F(HudSkillTest, ShowsItsStateFromTheClockAndTheSavedStart) {
    // The clone lasts 30 s and cools down for 600 s.
    own({"2_sk"});
    HudSkill& clone = button("2_sk");
    EXPECT_EQ(clone.status, HudSkill::READY);

    struct Case {
        double secondsAgo;
        const char* status;
        int msecs;
        int percent;
        const char* countdown;
        Color back;
        double meterAlpha;
        double iconAlpha;
    };
    const Case cases[] = {
        {10, HudSkill::USING, 20'000, 67, "00:20", 0x666666, 0.9, 0.66},
        {29.5, HudSkill::USING, 500, 2, "00:01", 0x666666, 0.9, 0.66},
        {40, HudSkill::CHARGING, 590'000, 1, "09:50", 0x444444, 0.9, 0.33},
        {629.5, HudSkill::CHARGING, 500, 99, "00:01", 0x444444, 0.9, 0.33},
        {630, HudSkill::READY, 0, 0, nullptr, 0xFFFFFF, 0, 0.9},
        {0, HudSkill::USING, 30'000, 100, "00:30", 0x666666, 0.9, 0.66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsAgo);
        clone.player_obj()->fields["started_at"] = TWUtils::mtime() - 1000 * c.secondsAgo;
        clone.refresh();
        EXPECT_EQ(clone.status, c.status);
        EXPECT_EQ(clone.circle_back->color, c.back);
        EXPECT_DOUBLE_EQ(clone.circle_meter->alpha, c.meterAlpha);
        EXPECT_DOUBLE_EQ(clone.asset_img->alpha, c.iconAlpha);
        if (c.countdown != nullptr) {
            EXPECT_EQ(clone.msecs, c.msecs);
            EXPECT_EQ(clone.percent, c.percent);
            EXPECT_EQ(clone.countdown_text->getText(), c.countdown);
            EXPECT_EQ(clone.countdown_text->alpha, 1);
        } else {
            EXPECT_EQ(clone.countdown_text->alpha, 0);
        }
    }

    // Cleared, it is ready, and shows so without being touched.
    clone.player_obj()->fields["started_at"] = 0;
    clone.refresh();
    EXPECT_EQ(clone.status, HudSkill::READY);
}

TEST_F(HudSkillTest, ATouchStartsAReadySkillAndNothingElse) {
    own({"5_sk"});
    const double tapDamage = run.player().dmgTotal();
    touch("5_sk");
    HudSkill& boost = button("5_sk");
    const double started = startedAt("5_sk");
    EXPECT_EQ(boost.status, HudSkill::USING);
    EXPECT_NEAR(started, TWUtils::mtime(), 100);
    EXPECT_EQ(boost.player_obj()->number("used"), 1);
    EXPECT_EQ(run.player().number("skills_used_total"), 1);
    // Level 1 is worth 100 %, so the tap damage doubles while the skill lasts.
    EXPECT_NEAR(run.player().dmgTotal(), 2 * tapDamage, 1);
    EXPECT_EQ(HudStats::i().statTapDMG->getText(), TWUtils::nf(run.player().dmgTotal()));

    // In use, and then charging, a touch does nothing.
    run.advance(1);
    touch("5_sk");
    boost.player_obj()->fields["started_at"] = started - 40'000;
    run.advance(0.3);
    EXPECT_EQ(boost.status, HudSkill::CHARGING);
    touch("5_sk");
    EXPECT_EQ(startedAt("5_sk"), started - 40'000);
    EXPECT_EQ(boost.player_obj()->number("used"), 1);
    EXPECT_EQ(run.player().number("skills_used_total"), 1);

    // Its end, at 30 s after the start, brings the tap damage back.
    run.advance(30);
    EXPECT_TRUE(boost.is_stopped);
    EXPECT_NEAR(run.player().dmgTotal(), tapDamage, 1);
    EXPECT_EQ(HudStats::i().statTapDMG->getText(), TWUtils::nf(tapDamage));
}

TEST_F(HudSkillTest, ClearedWhileChargingItIsReadyAtTheNextTickAndStartsAgain) {
    own({"1_sk"});
    touch("1_sk");
    run.advance(5);
    EXPECT_EQ(button("1_sk").status, HudSkill::CHARGING);

    Skill::clearCooldowns();
    run.advance(0.25);
    EXPECT_EQ(button("1_sk").status, HudSkill::READY);
    touch("1_sk");
    EXPECT_EQ(button("1_sk").status, HudSkill::USING);
    EXPECT_EQ(button("1_sk").player_obj()->number("used"), 2);
}

TEST_F(HudSkillTest, AStartAfterTheCooldownWasClearedRunsItsFullTime) {
    // The clone steps the player's figure aside; the shanty speeds the deckhands up.
    own({"2_sk", "4_sk"});
    Avatar& figure = *run.game().avatar;
    const double home = figure.x;
    touch("2_sk");
    touch("4_sk");
    run.advance(10);
    EXPECT_DOUBLE_EQ(figure.x, home + 30);

    Skill::clearCooldowns();
    run.advance(0.25);
    touch("2_sk");
    touch("4_sk");

    // 25 s later the first use would have ended; the second goes on.
    run.advance(25);
    for (const char* skillId : {"2_sk", "4_sk"}) {
        SCOPED_TRACE(skillId);
        EXPECT_EQ(button(skillId).status, HudSkill::USING);
        EXPECT_FALSE(button(skillId).is_stopped);
        EXPECT_GT(button(skillId).msecs, 4'000);
    }
    EXPECT_GT(Player::heroSpeed(), 1);
    EXPECT_DOUBLE_EQ(figure.x, home + 30);
    EXPECT_DOUBLE_EQ(button("2_sk")._obj.avatar->alpha, 1);

    // It ends 30 s after the second start, and the figure is back where it was.
    run.advance(8);
    for (const char* skillId : {"2_sk", "4_sk"}) {
        SCOPED_TRACE(skillId);
        EXPECT_EQ(button(skillId).status, HudSkill::CHARGING);
        EXPECT_TRUE(button(skillId).is_stopped);
    }
    EXPECT_EQ(Player::heroSpeed(), 1);
    EXPECT_DOUBLE_EQ(figure.x, home);
    EXPECT_DOUBLE_EQ(button("2_sk")._obj.avatar->alpha, 0);
}

TEST_F(HudSkillTest, TheCloneTapsItsValueTimesASecondWhileItLasts) {
    own({"2_sk"});
    toughenTarget();
    const double tapDamage = std::ceil(run.player().dmgTotal());
    // Level 1: 4 taps a second for 30 s.
    ASSERT_EQ(button("2_sk").player_obj()->rps(), 4);
    const double touchedAt = TWUtils::mtime();
    touch("2_sk");

    std::set<double> hits;
    double busiest = 0;
    run.advanceUntil(
        [&] {
            for (const auto& [at, amount] : HudStats::i().last_RPS) {
                EXPECT_GE(amount, tapDamage);
                hits.insert(at);
            }
            busiest = std::max(busiest, static_cast<double>(HudStats::i().last_RPS.size()));
            return false;
        },
        33);

    // From when the clone has come in until the skill ends, a quarter of a second apart.
    ASSERT_FALSE(hits.empty());
    const double first = *hits.begin() - touchedAt;
    const double last = *hits.rbegin() - touchedAt;
    EXPECT_GE(first, 600);
    EXPECT_LE(last, 30'000);
    EXPECT_EQ(hits.size(), static_cast<std::size_t>((30'000 - first) / 250) + 1);
    EXPECT_NEAR((last - first) / static_cast<double>(hits.size() - 1), 250, 2);
    // The current RPS counts them: 12 in any 3 s.
    EXPECT_GE(busiest, 12);
    EXPECT_TRUE(button("2_sk").is_stopped);
}

TEST_F(HudSkillTest, TheBigHitStrikesOnceAfterTheJump) {
    own({"1_sk"});
    toughenTarget();
    Wrangle& target = *run.game().wrangle;
    const double hp = target.hp;
    const double blow = rules::scaled(run.player().dmgTotal(), 50);
    touch("1_sk");
    EXPECT_FALSE(run.game().avatar->ready);

    run.advance(0.8);
    EXPECT_EQ(target.hp, hp);
    run.advance(0.2);
    EXPECT_EQ(hp - target.hp, blow);
    EXPECT_TRUE(run.game().avatar->ready);
    ASSERT_EQ(HudStats::i().last_RPS.size(), 1u);
    EXPECT_EQ(HudStats::i().last_RPS.begin()->second, blow);

    bool shown = false;
    for (const auto& text : run.game().textLayer->childrenOf<NiceText>()) {
        shown = shown || text->getText() == TWUtils::nf(blow);
    }
    EXPECT_TRUE(shown);
    // The figure lands where it stood.
    run.advance(2);
    EXPECT_NEAR(run.game().avatar->waitingMC->y, run.game().avatar->rest.y, 1e-9);
}

TEST_F(HudSkillTest, TimeAwayDoesNotCountAgainstASkillInUse) {
    own({"4_sk"});
    touch("4_sk");
    run.advance(5);
    run.deactivate();
    run.clock.advance(600);
    run.activate();
    run.advance(0.3);

    HudSkill& shanty = button("4_sk");
    EXPECT_EQ(shanty.status, HudSkill::USING);
    EXPECT_NEAR(shanty.msecs, 24'700, 300);
    EXPECT_EQ(shanty.countdown_text->getText(), "00:25");
    run.advance(24);
    EXPECT_FALSE(shanty.is_stopped);
    EXPECT_GT(Player::heroSpeed(), 1);
    run.advance(1.5);
    EXPECT_TRUE(shanty.is_stopped);
    EXPECT_EQ(shanty.status, HudSkill::CHARGING);
    EXPECT_EQ(Player::heroSpeed(), 1);
}

TEST_F(HudSkillTest, ASkillStillInUseShowsItsTimeLeftAfterARestart) {
    own({"2_sk"});
    touch("2_sk");
    run.advance(2);
    ASSERT_TRUE(run.player().saveUser(true));
    run.restart();
    run.waitForGame();
    EXPECT_EQ(button("2_sk").status, HudSkill::USING);
    EXPECT_GT(button("2_sk").msecs, 20'000);
}

TEST_F(HudSkillTest, TheCloneComesInMirroredToStandLeftOfThePlayersFigure) {
    own({"2_sk"});
    touch("2_sk");
    run.advance(1.5);
    HudSkill& twin = button("2_sk");
    const Avatar& clone = *twin._obj.avatar;
    // Its resting x, in the button's own coordinates.
    EXPECT_EQ(twin._obj.flip_x,
              TW::STAGE_WIDTH - roundHalfUp(clone.pullingMC[0]->width() / 2) - 55);
    EXPECT_EQ(clone.x, twin._obj.flip_x);
    EXPECT_EQ(clone.scaleX, -1);
    EXPECT_EQ(clone.alpha, 1);
    // On the stage it stands in full, left of the middle, and its feet at the figure's.
    const Rect seen = clone.stageBounds();
    EXPECT_GE(seen.x, 0);
    EXPECT_LE(seen.right(), TW::STAGE_WIDTH / 2);
    const Avatar& figure = *run.game().avatar;
    EXPECT_EQ(clone.localToGlobal(clone.rest).y, figure.localToGlobal(figure.rest).y);
}

// The figure's home is where its idle clip stands, pivot centred. Taken before the pivot was
// centred, the big hit would land the figure half its height too high, and the clone would stand
// as far above it.
TEST_F(HudSkillTest, TheFigureLandsWhereItStoodAndItsCloneStandsLevelWithIt) {
    own({"1_sk", "2_sk"});
    toughenTarget();
    const GameMovieClip& idle = *run.game().avatar->waitingMC;
    const Point home = idle.localToGlobal({0, 0});
    touch("1_sk");
    run.advance(3.5);
    EXPECT_NEAR(idle.localToGlobal({0, 0}).y, home.y, 1e-9);

    touch("2_sk");
    run.advance(1.5);
    const GameMovieClip& twin = *button("2_sk")._obj.avatar->waitingMC;
    EXPECT_NEAR(twin.localToGlobal({0, 0}).y, home.y, 1e-9);
}

} // namespace
} // namespace game::testing
