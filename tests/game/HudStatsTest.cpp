/*
 * Runs a live game and checks the strip that shows damage figures and skill buttons. Tests put
 * hits into `last_RPS`, keyed by time in milliseconds, or tap the target, then let the strip tick
 * and read its texts back. A tick drops hits older than 3 s, divides the sum of the rest by 3,
 * adds the deckhands' rate and keeps the peak in `rps_current_max`. Strip and player belong to the
 * running game, so a test that needs skills restarts it first and takes its reference to the strip
 * afterwards.
 */
#include "game/display/hud/HudStats.h"

#include "GameDriver.h"
#include "game/display/hud/HudSkill.h"
#include "game/model/Skill.h"
#include "game/model/Wrangle.h"
#include "game/util/TWEvent.h"
#include "game/util/TWUtils.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace game::testing {
namespace {

/// A running game. `own` gives the player skills, at level 1, from before the game started.
class HudStatsTest : public ::testing::Test {
protected:
    void SetUp() override { run.start(); }

    // The game is restarted here, so a test takes its reference to `HudStats::i()` after this
    // call, not before.
    void own(std::initializer_list<const char*> skillIds) { run.restartOwning(skillIds); }

    // The picture goes to the test's temporary folder to be looked at by eye; nothing compares it,
    // so a wrong drawing does not fail a test.
    void shoot(const std::string& name) {
        const auto path =
            std::filesystem::path(::testing::TempDir()) / ("HudStats-" + name + ".png");
        run.screenshot(path);
        std::cout << "screenshot: " << path.string() << '\n';
    }

    GameDriver run;
};

TEST_F(HudStatsTest, TheCurrentRpsIsTheLastThreeSecondsOfHitsPlusTheDeckhands) {
    struct Case {
        const char* name;
        /// How long ago each hit was, in seconds, and its damage.
        std::vector<std::pair<double, double>> hits;
        double deckhands;
        const char* shown;
    };
    const std::vector<std::pair<double, double>> tenTaps{
        {0, 300},   {0.2, 300}, {0.4, 300}, {0.6, 300}, {0.8, 300},
        {1.0, 300}, {1.2, 300}, {1.4, 300}, {2.0, 300}, {2.9, 300}};
    // Ten taps give 3000 / 3 + 50 = 1050, shown as 1.05K. In the third case the hit 3.1 s old
    // falls out, and 3000 / 3 leaves 1K.
    const Case cases[] = {
        {"no hit", {}, 50, "50"},
        {"ten taps of 300", tenTaps, 50, "1.05K"},
        {"older than 3 s", {{3.1, 9000}, {2.9, 3000}}, 0, "1K"},
        {"only old hits", {{3.5, 9000}, {60, 9000}}, 12, "12"},
    };
    HudStats& strip = HudStats::i();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        strip.last_RPS.clear();
        run.player().rps_total = c.deckhands;
        // The peak goes back to 0, or the 1050 of the second case would outlast the 1000 of the
        // third and fail its check.
        run.player().rps_current_max = 0;
        const double now = TWUtils::mtime();
        for (const auto& [ago, damage] : c.hits) {
            // The time is the key, so two hits of the same age would leave one entry; the ages
            // within a case must differ.
            strip.last_RPS[now - 1000 * ago] = damage;
        }
        strip.tick();
        EXPECT_EQ(strip.statCurrentDPS->getText(), c.shown);
        EXPECT_EQ(TWUtils::nf(run.player().rps_current_max), c.shown);
        for (const auto& [at, damage] : strip.last_RPS) {
            EXPECT_GE(at, now - 3000);
        }
    }
}

TEST_F(HudStatsTest, TapsCountAndDeckhandPullsDoNot) {
    HudStats& strip = HudStats::i();
    ASSERT_TRUE(run.advanceUntil([&] { return run.game().wrangle->ready; }, 5));
    // Enough health that six taps cannot catch the target, which would bring another one in the
    // middle of the count.
    run.game().wrangle->hp = 1e15;
    for (int taps = 0; taps < 6; ++taps) {
        run.tapTarget();
    }
    EXPECT_EQ(strip.last_RPS.size(), 6u);
    double tapped = 0;
    for (const auto& [at, damage] : strip.last_RPS) {
        EXPECT_GE(damage, std::ceil(run.player().dmgTotal()));
        tapped += damage;
    }
    // Long enough for the strip to tick by itself, yet short enough that the six hits are still
    // inside the 3 s.
    run.advance(0.25);
    EXPECT_EQ(strip.statCurrentDPS->getText(), TWUtils::nf(tapped / 3));

    // The figures take no touches: a tap on them strikes the target.
    const double taps = run.player().tap_total;
    const Point figure = strip.statTapDMG->localToGlobal({250, 12});
    run.tapStage(figure.x, figure.y);
    EXPECT_EQ(run.player().tap_total, taps + 1);
    EXPECT_EQ(strip.last_RPS.size(), 7u);
    tapped = 0;
    for (const auto& [at, damage] : strip.last_RPS) {
        tapped += damage;
    }

    // Once they are 3 s old only the deckhands count, and their pulls are never in the record.
    run.player().gold_balance = 1e3;
    ASSERT_TRUE(run.game().data.find("Hero", "pip_he")->purchase());
    // Without a rate above 0 the last checks would compare nothing with nothing and could not tell
    // deckhand pulls from silence.
    ASSERT_GT(run.player().rpsTotal(), 0);
    run.advance(5);
    EXPECT_TRUE(strip.last_RPS.empty());
    EXPECT_EQ(strip.statCurrentDPS->getText(), TWUtils::nf(run.player().rpsTotal()));
    // The peak outlives the hits: it still holds at least the seven taps' sum over 3 after the
    // record has emptied.
    EXPECT_GE(run.player().rps_current_max, tapped / 3);
}

TEST_F(HudStatsTest, EachSkillButtonStandsInTheSlotOfItsPlaceInTheCatalogue) {
    own({"2_sk"});
    HudStats& strip = HudStats::i();
    ASSERT_EQ(strip.hudSkills.size(), 1u);
    // The second skill stands at 85 although it is the only one owned: slots are 80 apart from 5,
    // and the first stays free.
    EXPECT_EQ(strip.hudSkills.at("2_sk")->x, 85);
    EXPECT_EQ(strip.hudSkills.at("2_sk")->y, TW::STAGE_HEIGHT - 105);

    // Bought later, the first skill fills the first slot.
    Player& player = run.player();
    player.tap().fields["level"] = 25;
    player.gold_balance = 1e6;
    GameObject& cannonball = *run.game().data.find("Skill", "1_sk");
    ASSERT_TRUE(cannonball.purchase());
    ASSERT_EQ(strip.hudSkills.size(), 2u);
    EXPECT_EQ(strip.hudSkills.at("1_sk")->x, 5);
    EXPECT_EQ(strip.hudSkills.at("1_sk")->status, HudSkill::READY);
    EXPECT_EQ(strip.hudSkills.at("2_sk")->x, 85);
    // Asked again, it adds nothing twice.
    strip.addHudSkills();
    EXPECT_EQ(strip.hudSkills.size(), 2u);
    // The map holds one entry per id and would hide a second button for the same skill, so the
    // children on display are counted too.
    EXPECT_EQ(strip.childrenOf<HudSkill>().size(), 2u);
}

TEST_F(HudStatsTest, AChangeOfTheClearingPriceIsAnnouncedOnceAtTheNextTick) {
    own({"1_sk"});
    const auto listener = std::make_shared<engine::Owner>();
    int announced = 0;
    TWEvent::listen("CostChanged", {*listener, [&](const TWEvent& event) {
                                        EXPECT_EQ(event.data.get("asset_id"), "skill_sp");
                                        ++announced;
                                    }});
    run.advance(1);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(HudStats::i().last_pearl, 0);

    // 3 s of use and 300 s of cooldown: 6 minutes, 17 pearls.
    const Point middle = HudStats::i().hudSkills.at("1_sk")->localToGlobal({30, 30});
    run.tapStage(middle.x, middle.y);
    // The price is compared at a tick, not at the tap, so the game must run on before the change
    // is announced.
    run.advance(0.26);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(HudStats::i().last_pearl, 17);
    run.advance(1);
    // About 1.3 s of the 303 s have passed, which still rounds up to 6 minutes, so the price stays
    // at 17 and nothing new is announced.
    EXPECT_EQ(announced, 1);
}

TEST_F(HudStatsTest, ShowsItsFiguresUnderEveryStateOfTheSkills) {
    run.advance(1);
    shoot("none");
    EXPECT_TRUE(HudStats::i().hudSkills.empty());

    own({"1_sk", "2_sk", "3_sk", "4_sk", "5_sk", "6_sk"});
    HudStats& strip = HudStats::i();
    ASSERT_EQ(strip.hudSkills.size(), 6u);
    shoot("ready");

    const auto startAll = [&](double secondsAgo) {
        for (const auto& [skillId, button] : strip.hudSkills) {
            // Moving the start back in time puts a skill in a later state without waiting: 1 s ago
            // it is in use, 100 s ago it is charging.
            button->player_obj()->fields["started_at"] = TWUtils::mtime() - 1000 * secondsAgo;
            button->refresh();
        }
    };
    startAll(1);
    run.advance(0.3);
    for (const auto& [skillId, button] : strip.hudSkills) {
        EXPECT_EQ(button->status, HudSkill::USING);
    }
    shoot("using");
    startAll(100);
    run.advance(0.3);
    for (const auto& [skillId, button] : strip.hudSkills) {
        EXPECT_EQ(button->status, HudSkill::CHARGING);
    }
    shoot("charging");
    // Huge figures keep to their places.
    Player& player = run.player();
    player.setTempMultiplier("tapDamage", 1e120);
    player.rps_total = 3.3e95;
    // Set by hand, so that the check of the bounds below measures this text at its huge figure
    // too.
    HudStats::i().statHeroRPS->setText(TWUtils::nf(player.rpsTotal()));
    player.rps_current_max = 0;
    HudStats::i().last_RPS[TWUtils::mtime()] = 4.5e200;
    run.advance(0.3);
    EXPECT_EQ(strip.statTapDMG->getText(), TWUtils::nf(player.dmgTotal()));
    for (const auto& text : {strip.statCurrentDPS, strip.statTapDMG, strip.statHeroRPS}) {
        const Rect place = text->stageBounds();
        EXPECT_GE(place.x, 0);
        EXPECT_LE(place.right(), TW::STAGE_WIDTH);
    }
    shoot("huge");
}

} // namespace
} // namespace game::testing
