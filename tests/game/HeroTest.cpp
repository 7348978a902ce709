/*
 * Checks deckhands in a running game: their badges, their places on the pier, the damage they deal
 * and the gold they earn while the game is away. The fixture's hire enters a deckhand in the
 * player's data, adds the figure and sorts the crew by depth, while other tests go through the
 * market. Damage is read frame by frame from the health of the current target and compared with
 * the deckhand's rps and the waiting time in its asset. Stage positions are compared by visible
 * bounds, because a mirrored figure's x does not tell where its picture is.
 */
#include "game/model/Hero.h"

#include "GameDriver.h"
#include "MarketTouches.h"
#include "game/display/UpgradeBadge.h"
#include "game/display/hud/HudTop.h"
#include "game/model/Wrangle.h"
#include "game/util/TWUtils.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

TEST(HeroBadges, RunFromRedToGreen) {
    // Red stays full while green climbs up to badge 3; from badge 4 green is full and red falls,
    // down to none at badge 7.
    const Color colours[] = {0xFF4700, 0xFF9300, 0xFFDB00, 0xDBFF00, 0x93FF00, 0x47FF00, 0x00FF00};
    for (int upgrade = 1; upgrade <= 7; ++upgrade) {
        EXPECT_EQ(Hero::badgeColor(upgrade), colours[upgrade - 1]) << "badge " << upgrade;
    }
}

class HeroTest : public ::testing::Test {
protected:
    void SetUp() override { run.start(); }

    /// Hires the deckhand at that level, as the purchase does.
    std::shared_ptr<Hero> hire(const std::string& id, int level = 1) {
        run.player().data["Hero"][id] =
            GameObject({{"id", id}, {"level", level}, {"upgrade_count", 0}});
        auto hero = run.game().heroGroup->add<Hero>(*Game::getAsset(id));
        // The new figure is added behind the earlier ones in the list, so the crew has to be put
        // in depth order again.
        Hero::sortLayers();
        run.player().rpsTotal(true);
        return hero;
    }

    /// The hits on a target that cannot be caught, with the second at which each struck.
    std::vector<std::pair<double, double>> hitsFor(double seconds) {
        // The reference is held for the whole measurement, so this target must not be replaced by
        // another meanwhile. The huge health below sees to that.
        Wrangle& target = *run.game().wrangle;
        EXPECT_TRUE(run.advanceUntil([&] { return target.ready; }, 5));
        target.hp = 1e9;
        std::vector<std::pair<double, double>> hits;
        const double start = run.clock.nowMs();
        for (double hp = target.hp; run.clock.nowMs() - start < seconds * 1000;) {
            run.frame();
            // Health is compared once a frame: hits within one frame are added up as one, and the
            // time noted is that of the frame. Callers therefore allow 0.05 s when they compare
            // times.
            if (target.hp != hp) {
                hits.emplace_back((run.clock.nowMs() - start) / 1000, hp - target.hp);
                hp = target.hp;
            }
        }
        return hits;
    }

    GameDriver run;
    MarketTouches market{run};
};

TEST_F(HeroTest, DeckhandsStandOnTheirSpotsFromTheStageEdges) {
    const auto left = hire("ghost_he");
    const auto right = hire("wisp_he");
    const auto third = hire("cook_he");
    run.advance(1);
    EXPECT_NEAR(left->waitingMC->stageBounds().x, 0, 0.5);
    EXPECT_EQ(left->waitingMC->scaleX, 1);
    EXPECT_NEAR(right->waitingMC->stageBounds().right(), TW::STAGE_WIDTH, 0.5);
    EXPECT_EQ(right->waitingMC->scaleX, -1);
    // The third deckhand stands one spot in from the right edge, next to the second.
    EXPECT_NEAR(third->waitingMC->stageBounds().right(), TW::STAGE_WIDTH - TW::PIER_SPOT_WIDTH,
                0.5);

    const GameObject& cook = *Game::getAsset("cook_he");
    // The offset is added after the rounding, so a fraction in it is kept.
    EXPECT_NEAR(third->waitingMC->stageBounds().bottom(),
                roundHalfUp(cook.number("pier") * TW::PIER_HEIGHT + TW::PIER_Y) +
                    cook.number("y_offset"),
                0.5);
}

TEST_F(HeroTest, AFlippedDeckhandOnTheLeftStaysOnItsSpot) {
    // Set before the hiring, which builds the figure from this same asset.
    Game::getAsset("bosun_he")->fields["flip_x"] = 1;
    const auto flipped = hire("bosun_he");
    EXPECT_EQ(flipped->waitingMC->scaleX, -1);
    // Mirroring turns the picture about its origin, so a place worked out for the unmirrored
    // figure would put it beside its spot.
    EXPECT_NEAR(flipped->waitingMC->stageBounds().x, TW::PIER_SPOT_WIDTH, 0.5);
}

TEST_F(HeroTest, EqualDepthsKeepTheOrderOfHiring) {
    // The test says something about ties only while these two depths are equal in the game data.
    ASSERT_EQ(Game::getAsset("cook_he")->number("z_index"),
              Game::getAsset("diver_he")->number("z_index"));
    const auto first = hire("diver_he");
    // Hired second but lying deepest, it must move to the front of the list without the other two
    // changing places.
    const auto back = hire("pelican_he");
    const auto second = hire("cook_he");
    const auto crew = run.game().heroGroup->childrenOf<Hero>();
    ASSERT_EQ(crew.size(), 3U);
    EXPECT_EQ(crew[0], back);
    EXPECT_EQ(crew[1], first);
    EXPECT_EQ(crew[2], second);
}

TEST_F(HeroTest, EachPullDealsTheRpsOfItsWait) {
    const auto pip = hire("pip_he", 20);
    const double rps = run.player().hero("pip_he")->rps();
    const double wait = Game::getAsset("pip_he")->number("waiting_secs");
    // The pulling clip runs at 24 frames a second, so a clip of 12 frames takes 0.5 s.
    const double pull = pip->pullingMC->frameCount() / 24.0;
    const auto hits = hitsFor(20);
    ASSERT_GE(hits.size(), 3U);
    for (std::size_t k = 0; k < hits.size(); ++k) {
        // A pull makes up for the wait alone: 10 rps with a wait of 2 s would deal 20. The length
        // of the pull adds to the gap between hits but not to the damage.
        EXPECT_EQ(hits[k].second, rps * wait) << "pull " << k;
        if (k > 0) {
            EXPECT_NEAR(hits[k].first - hits[k - 1].first, wait + pull, 0.05) << "pull " << k;
        }
    }
}

TEST_F(HeroTest, TheSpeedSkillShortensTheWaitAndTheHitsAlike) {
    const auto pip = hire("pip_he", 20);
    const double rps = run.player().hero("pip_he")->rps();
    const double wait = Game::getAsset("pip_he")->number("waiting_secs");
    for (const double percent : {300.0, 150.0}) {
        // The multiplier is a factor and fps takes a percentage: 3 goes with 300, and 1.5 with
        // 150.
        run.player().setTempMultiplier("heroSpeed", percent / 100);
        pip->fps(percent);
        pip->delayPull();
        // The clips run at 72 for both percentages, three times the usual 24, so it is the wait
        // that tells them apart.
        EXPECT_EQ(pip->waitingMC->fps, 72) << percent << " %";
        EXPECT_EQ(pip->pullingMC->fps, 72) << percent << " %";
        const double pull = pip->pullingMC->frameCount() / 72.0;
        const auto hits = hitsFor(12);
        ASSERT_GE(hits.size(), 3U);
        // At 300 % the wait is a third as long and the hit a third as strong. The damage per
        // second of waiting stays the same, and the gain comes from more frequent hits.
        EXPECT_NEAR(hits[1].second, rps * wait / (percent / 100), 1e-6);
        EXPECT_NEAR(hits[2].first - hits[1].first, wait / (percent / 100) + pull, 0.05);
    }
    run.player().setTempMultiplier("heroSpeed", 0);
    pip->fps();
    EXPECT_EQ(pip->waitingMC->fps, 24);
}

TEST_F(HeroTest, TheRowShowsTheBoughtBadgesAndTheLevelOfTheNext) {
    EXPECT_EQ(Hero::badgePicture(*Game::getAsset("captain_he"), 3), "captain_he_3");
    // The picture need not carry the deckhand's own id: this one takes its third badge from
    // another set.
    EXPECT_EQ(Hero::badgePicture(*Game::getAsset("otter_he"), 3), "ancient_he_3");

    // Entered before the market opens, so that the row is built with two upgrades bought.
    run.player().data["Hero"]["pip_he"] =
        GameObject({{"id", "pip_he"}, {"level", 60}, {"upgrade_count", 2}});
    market.open("Hero");
    const auto badges = market.row("pip_he").bottomSpriteContainer->childrenOf<UpgradeBadge>();
    ASSERT_EQ(badges.size(), 7U);
    for (int upgrade = 1; upgrade <= 7; ++upgrade) {
        const auto& badge = *badges[upgrade - 1];
        // Two bought badges and the next one on offer make three. That third one alone carries a
        // level, and still does at level 60, past its 50, because it has not been bought.
        EXPECT_EQ(badge.visible, upgrade <= 3) << "badge " << upgrade;
        const auto label = badge.childrenOf<NiceText>();
        EXPECT_EQ(label.size(), upgrade == 3 ? 1U : 0U) << "badge " << upgrade;
        // A failed count above does not stop the test, so front must be guarded against an empty
        // list.
        if (upgrade == 3 && !label.empty()) {
            EXPECT_EQ(label.front()->getText(), "Lv.\n50");
        }
    }
    // No badge for a deckhand that is not hired.
    for (const auto& badge :
         market.row("cook_he").bottomSpriteContainer->childrenOf<UpgradeBadge>()) {
        EXPECT_FALSE(badge->visible);
    }
    EXPECT_EQ(HudBottom::i().header->headerLeftText->getText(),
              TWUtils::nf(run.player().rpsTotal()));
}

TEST_F(HeroTest, ACrewHiredInTheMarketFillsTheChestWhileTheGameIsAway) {
    market.open("Hero");
    market.giveGold(1e6);
    for (int level = 0; level < 5; ++level) {
        market.buy("pip_he");
    }
    ASSERT_EQ(run.player().hero("pip_he")->level(), 5);
    run.advance(3);
    run.kill();
    // The clock moves on by two hours with no game running, so the gold found after the start was
    // earned while away.
    run.clock.advance(2 * 3600);
    run.start();

    // Read before the chest is tapped, because collecting removes the entry.
    const double waiting = run.player().attached.get("passive_stats")["gold"].toNumberOrZero();
    ASSERT_GT(waiting, 0);
    ASSERT_TRUE(HudTop::i().passiveGoldIcon);
    const double before = run.player().gold_balance;
    market.tapCentre(*HudTop::i().passiveGoldIcon);
    EXPECT_TRUE(
        run.advanceUntil([&] { return run.player().gold_balance == before + waiting; }, 20));
    // The entry itself must be gone, so that the same gold cannot be collected twice.
    EXPECT_FALSE(run.player().attached.get("passive_stats")["gold"]);
}

} // namespace
} // namespace game::testing
