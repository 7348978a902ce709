/*
 * Checks how long skills stay on cooldown, what clearing them costs in pearls, and how the tap and
 * prestige rows look in the market. The fixture gives two skills fixed times, and a helper writes
 * them into the player's record as started some seconds ago. The price follows from the time left,
 * counted in whole minutes, so the tests set a start time and then read minutes, price and balance
 * from it.
 */
#include "game/model/Skill.h"

#include "GameDriver.h"
#include "MarketTouches.h"
#include "game/model/Rules.h"
#include "game/util/TWUtils.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

TEST(SkillRules, ThePriceOfClearingTheCooldowns) {
    const std::pair<int, double> table[] = {{0, 0},   {1, 5},   {2, 8},   {3, 11},   {5, 15},
                                            {10, 23}, {30, 48}, {60, 75}, {120, 118}};
    for (const auto& [minutes, pearls] : table) {
        EXPECT_EQ(rules::cooldownPrice(minutes), pearls) << minutes << " minutes";
    }
}

class SkillTest : public ::testing::Test {
protected:
    void SetUp() override {
        run.start();
        for (const char* id : {"1_sk", "2_sk"}) {
            // A reference to the shared asset, so the change holds for everything that looks the
            // skill up. Effect and cooldown add up: a skill is ready again 30 + 600 = 630 seconds
            // after its start.
            GameObject& entry = *Game::getAsset(id);
            entry.fields["lasts_for"] = 30;
            entry.fields["cooldown"] = 600;
        }
    }

    /// Owns the skill, started that many seconds ago.
    void started(const std::string& id, double secondsAgo) {
        run.player().data["Skill"][id] = GameObject(
            {{"id", id}, {"level", 1}, {"started_at", (TWUtils::time() - secondsAgo) * 1000}});
    }

    GameDriver run;
    MarketTouches market{run};
};

TEST_F(SkillTest, TheTimeLeftIsAddedUpInWholeMinutes) {
    EXPECT_EQ(Skill::totalCooldownTime(), 0);
    EXPECT_EQ(Game::getAsset("skill_sp")->getCosts().pearl, 0);

    started("1_sk", 10);
    // 630 - 10 = 620 seconds are left, which is more than ten minutes and so counts as 11.
    EXPECT_EQ(run.player().skill("1_sk")->getCooldownSecs(), 620);
    EXPECT_EQ(Skill::totalCooldownTime(), 11);
    EXPECT_EQ(Game::getAsset("skill_sp")->getCosts().pearl, 25);

    // Now 30 and 31 seconds are left, 61 together. That counts as 2 minutes and costs 8 pearls.
    started("1_sk", 630 - 30);
    started("2_sk", 630 - 31);
    EXPECT_EQ(Skill::totalCooldownTime(), 2);
    EXPECT_EQ(Game::getAsset("skill_sp")->getCosts().pearl, 8);
}

TEST_F(SkillTest, ClearingTheCooldownsSavesReadySkillsAndLeavesARunningEffect) {
    started("1_sk", 10);
    started("2_sk", 100);
    // A bonus of 1 reads back as a factor of 2. It must still do so after the purchase, which ends
    // cooldowns but not effects.
    run.player().setTempMultiplier("tapDamage", 1);
    run.player().pearl_balance = 100;
    market.open("Special");
    market.buy("skill_sp");
    // 620 s and 530 s left: 20 minutes.
    EXPECT_EQ(run.player().pearl_balance, 100 - 37);
    EXPECT_EQ(Skill::totalCooldownTime(), 0);
    EXPECT_EQ(Player::getTempMultiplier("tapDamage"), 2);

    // What was saved is ready too.
    run.kill();
    run.start();
    EXPECT_EQ(run.player().skill("1_sk")->getCooldownSecs(), 0);
    EXPECT_EQ(run.player().skill("2_sk")->getCooldownSecs(), 0);
}

TEST_F(SkillTest, TheRowsOfTheTapAndOfThePrestige) {
    market.open("Skill");
    const MarketItem& tap = market.row(Skill::TAP);
    ASSERT_TRUE(tap.marketItemRPSDynamic);
    EXPECT_EQ(tap.marketItemRPSDynamic->getText(), "DMG: " + TWUtils::nf(run.player().dmgTotal()));
    EXPECT_EQ(HudBottom::i().header->headerLeftText->getText(),
              TWUtils::nf(run.player().dmgTotal()));

    const MarketItem& prestige = market.row(Skill::PRESTIGE);
    // The prestige row shows neither level nor cost, and its description moves up to the line that
    // the hidden level would take.
    EXPECT_FALSE(prestige.marketItemLvDynamic->visible);
    EXPECT_FALSE(prestige.btn->btnCostText->visible);
    ASSERT_TRUE(prestige.marketItemDMG);
    EXPECT_EQ(prestige.marketItemDMG->y, prestige.marketItemLvDynamic->y);
}

} // namespace
} // namespace game::testing
