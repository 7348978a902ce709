/*
 * Checks what catalogue entries answer about prices, damage, cooldowns and descriptions while a
 * game is running. The entries look up the player's records by id, so the same entry gives another
 * answer once own() has placed a record for it. Tests therefore set up the ownership or the
 * balance first and ask afterwards. Most expected values are worked out in the test and not taken
 * from the code under test.
 */
#include "GameDriver.h"
#include "game/model/Rules.h"
#include "game/util/TWUtils.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game::testing {
namespace {

class GameObjectTest : public ::testing::Test {
protected:
    void SetUp() override { run.start(); }

    const GameObject& entry(std::string_view id) { return *run.game().data.find(id); }
    // Replaces the whole record, so fields from an earlier call are gone. The multipliers depend
    // on what is owned and have to be rebuilt after the change. The returned reference is the
    // player's record itself: a field changed through it counts at once, but does not rebuild the
    // multipliers.
    GameObject& own(const std::string& group, const std::string& id, Map fields) {
        fields["id"] = id;
        GameObject& record = run.player().data[group][id] = GameObject(fields);
        run.player().rebuildMultipliers();
        return record;
    }

    GameDriver run;
};

TEST_F(GameObjectTest, TheTapIsPricedByTwoRulesThatMeetAtLevelFifteen) {
    // The number is the level being bought. Levels 15 and 16 lie on either side of the change of
    // rule, and 40 is well inside the second.
    const std::pair<int, double> cases[]{{1, 6}, {2, 8}, {15, 55}, {16, 59}, {40, 299}};
    for (const auto& [level, price] : cases) {
        EXPECT_EQ(entry("0_sk").nextLevelCost(level), price) << level;
    }
    // The tap is owned at level 1, so its next level is 2.
    EXPECT_EQ(entry("0_sk").nextLevelCost(), 8);
}

TEST_F(GameObjectTest, ADeckhandIsHiredThenLevelledThenUpgraded) {
    const GameObject& pip = entry("pip_he");
    EXPECT_EQ(pip.rps(), 0);
    NextPurchase next = pip.getNextPurchase();
    EXPECT_TRUE(next.hire);
    EXPECT_FALSE(next.is_upgrade);
    // 21.4, rounded down to 21.
    EXPECT_EQ(next.cost, std::floor(20 * 1.07));
    EXPECT_EQ(next.i18n_id, "Hire_RPS_lf");
    EXPECT_EQ(next.name, "HIRE:\n+2 RPS");
    EXPECT_EQ(next.i18n_key.get("RPS"), Value("2"));

    // Level 10 without any upgrade is where the first upgrade takes the place of the next level.
    own("Hero", "pip_he", {{"level", 10}});
    next = pip.getNextPurchase();
    EXPECT_FALSE(next.hire);
    EXPECT_TRUE(next.is_upgrade);
    EXPECT_EQ(next.i18n_id, "DYNAMIC");
    EXPECT_EQ(next.name, "{Unlock Upgrade}\n{Bent Pin}");
    // 20 * 1.07^11 is 42.09; it is rounded down to 42 before the factor, which gives 210. Rounding
    // afterwards would also give 210 here, but not at other levels.
    EXPECT_EQ(next.cost, 5 * std::floor(20 * std::pow(1.07, 11)));
    EXPECT_EQ(next.cost_actual, next.cost);

    // The argument asks for the plain level even though an upgrade is due, at 42 instead of 210.
    next = pip.getNextPurchase(true);
    EXPECT_FALSE(next.is_upgrade);
    EXPECT_EQ(next.cost, std::floor(20 * std::pow(1.07, 11)));
    EXPECT_EQ(next.i18n_id, "Level_Up_RPS_lf");
    // The label shows what level 11 adds to level 10, not the new total.
    const double gain = std::ceil(pip.rps(next.cost, 11) - pip.rps(0, 10));
    EXPECT_EQ(next.name, "Level Up\n+" + TWUtils::nf(gain) + " RPS");

    // Six upgrades are taken, so the seventh is offered, at 15 times the price of level 801.
    own("Hero", "pip_he", {{"level", 800}, {"upgrade_count", 6}});
    next = pip.getNextPurchase();
    EXPECT_TRUE(next.is_upgrade);
    EXPECT_EQ(next.name, "{Unlock Upgrade}\n{Toy Sailboat}");
    EXPECT_EQ(next.cost, 15 * std::floor(20 * std::pow(1.07, 801)));

    // Same level with the seventh upgrade taken: nothing more is due, and the plain level is
    // offered again.
    own("Hero", "pip_he", {{"level", 800}, {"upgrade_count", 7}});
    EXPECT_FALSE(pip.getNextPurchase().is_upgrade);
}

// Worked out by hand: ceil(0.904^(L-1) * (1 - 0.019 min(N, 15))^N * C * (1.075^L - 1) / 0.75) up
// to level 1000, and from 1001 ceil(0.904^(L-1001) * 0.715^(N+33) * C * (1.075^(L-1000) - 1) /
// 0.75), N being the deckhand's place in the roster.
TEST_F(GameObjectTest, ADeckhandsDamageFollowsItsLevelAndItsPlaceInTheRoster) {
    struct Case {
        const char* id;
        double cost;
        double level;
        double damage;
    };
    // The first row in full: at level 1 the power of 0.904 is 1, the roster share is 0.981, and 20
    // * 0.075 / 0.75 is 2, so 1.962 is rounded up to 2. The rows at 1000, 1001 and 1002 show the
    // change of formula, where the exponents start again.
    const Case cases[]{
        {"pip_he", 20, 1, 2},                  // N 1: 1.962
        {"pip_he", 20, 10, 12},                // 11.19
        {"bosun_he", 800, 25, 405},            // N 3: 404.61
        {"frog_he", 1e6, 100, 10257},          // N 10: 10256.42
        {"cloud_he", 1e6, 50, 2241},           // N 15: 2240.62
        {"octopus_he", 1e6, 50, 1603},         // N 16, its roster share held at that of 15: 1602.04
        {"dragon_he", 1e6, 50, 1146},          // N 17: 1145.46
        {"pip_he", 1e18, 1000, 546178},        // 546177.80
        {"pip_he", 1e18, 1001, 1112770032196}, // 1112770032195.13
        {"pip_he", 1e18, 1002, 2087334026392}, // 2087334026391.62
        {"cook_he", 1e18, 1001, 795630573020}, // N 2: 795630573019.52
        {"octopus_he", 1e12, 1010, 41418},     // N 16, no cap past 1000: 41417.03
    };
    for (const auto& [id, cost, level, damage] : cases) {
        EXPECT_EQ(entry(id).rps(cost, level), damage) << id << " at level " << level;
    }
}

TEST_F(GameObjectTest, PricesFollowThePriceMultiplier) {
    own("Power", "30_po", {{"level", 1}});
    const double factor = run.player().getMultiplier("upgradeCost");
    // With a factor of 1 both costs would be equal and the multiplier could be ignored unnoticed.
    ASSERT_NE(factor, 1);
    const NextPurchase next = entry("pip_he").getNextPurchase();
    // cost stays the list price; cost_actual is what is paid.
    EXPECT_EQ(next.cost_actual, rules::scaled(next.cost, factor));
}

TEST_F(GameObjectTest, ASkillNotYetBoughtIsWorthNothing) {
    const GameObject& cannonball = entry("1_sk");
    EXPECT_EQ(cannonball.rps(), 0);
    const NextPurchase next = cannonball.getNextPurchase();
    EXPECT_TRUE(next.buy);
    EXPECT_EQ(next.cost, cannonball.number("cost"));
    // A search from the end that may start no later than position 0 tests whether the name begins
    // with the text.
    EXPECT_EQ(next.name.rfind("BUY SKILL:\n+", 0), 0U) << next.name;
    EXPECT_EQ(next.name.find("RPS"), std::string::npos) << next.name;

    const NextPurchase prestige = entry("7_sk").getNextPurchase();
    EXPECT_TRUE(prestige.buy);
    EXPECT_EQ(prestige.name, "PRESTIGE");
    EXPECT_EQ(prestige.i18n_id, "PRESTIGE_UC");
    EXPECT_EQ(prestige.cost, 0);
}

TEST_F(GameObjectTest, AMultiBuyStopsAtWhatTheGoldPays) {
    const GameObject& pip = entry("pip_he");
    const double first = pip.nextLevelCost(1);
    const double second = pip.nextLevelCost(2);
    // The prices are 21 and 22, so the balances are 0, 20, 21, 43 and 44. The last one leaves a
    // gold over, which must not count towards a third level.
    const std::pair<double, int> cases[]{
        {0, 0}, {first - 1, 0}, {first, 1}, {first + second, 2}, {first + second + 1, 2}};
    for (const auto& [gold, levels] : cases) {
        run.player().gold_balance = gold;
        const LevelRun bought = pip.totalUpgradeCost(10);
        EXPECT_EQ(bought.total_levels, levels) << gold;
        EXPECT_EQ(bought.total_cost_actual,
                  levels == 0 ? 0 : (levels == 1 ? first : first + second));
    }
    // Gold is no limit here. An amount of 0 acts like no amount at all, and both runs end at 100
    // levels.
    run.player().gold_balance = 1e300;
    EXPECT_EQ(pip.totalUpgradeCost(0).total_levels, 100);
    EXPECT_EQ(pip.totalUpgradeCost().total_levels, 100);
}

// The price tables themselves are in PowerTest.
TEST_F(GameObjectTest, APowerIsPricedFromWhatIsOwned) {
    // Frozen Clock: x 1, y 1.5.
    const auto step = [](double level) { return std::ceil(std::pow(level, 1.5)); };
    GameObject& owned = own("Power", "18_po", {{"level", 2}});
    EXPECT_EQ(owned.powerCost(), step(2));
    EXPECT_EQ(owned.powerCostTotal(), step(2));
    owned.fields["level"] = 5;
    // The total at level 5 is 12 + 3 + 6 + 8 = 29; level 1 adds nothing to it.
    EXPECT_EQ(owned.powerCostTotal(), step(5) + step(2) + step(3) + step(4));

    // A record of another level shows that level's values, and the price of what is owned.
    owned.fields["level"] = 2;
    const GameObject nextLevel({{"id", "18_po"}, {"level", 3}});
    EXPECT_EQ(nextLevel.powerBoost(), 30);
    EXPECT_EQ(nextLevel.powerCost(), step(2));
    // The price of the next power with this one record owned.
    EXPECT_EQ(entry("0_po").powerCost(), 4);
}

TEST_F(GameObjectTest, TheCooldownLeftIncludesTheTimeInUse) {
    // Shadow Twin: 30 s in use, then 600 s of cooldown.
    GameObject& twin = own("Skill", "2_sk", {{"level", 1}});
    EXPECT_EQ(twin.getCooldownSecs(), 0);
    // The clock is put on a whole second, so that a fraction cannot move the result by one when
    // seconds are rounded.
    run.clock.setNowMs(std::round(run.clock.nowMs() / 1000) * 1000);
    // Ten seconds into the 630 s of use and cooldown, 620 are left. started_at is in milliseconds.
    twin.fields["started_at"] = TWUtils::mtime() - 10'000;
    EXPECT_EQ(twin.getCooldownSecs(), 620);
    // After 700 s the whole 630 s have passed, and the result stops at 0 instead of going
    // negative.
    twin.fields["started_at"] = TWUtils::mtime() - 700'000;
    EXPECT_EQ(twin.getCooldownSecs(), 0);
}

TEST_F(GameObjectTest, OnlyPowersDescribeThemselvesInParts) {
    EXPECT_TRUE(entry("pip_he").getDescAsObj().isNull());
    own("Power", "1_po", {{"level", 1}});
    // The parts are texts with their sign included, ready to be put into a sentence.
    const Map parts = entry("1_po").getDescAsObj().entries();
    EXPECT_EQ(parts.get("NAME1"), Value("Cannonball Cooldown"));
    EXPECT_EQ(parts.get("PERCENT1"), Value("-5"));
    EXPECT_EQ(parts.get("PERCENT2"), Value("+50"));
}

TEST_F(GameObjectTest, TheNextPowerDescribesItselfInItsOwnWords) {
    const GameObject& next = entry("0_po");
    EXPECT_EQ(next.getDescAsObj(), Value(next.text("desc")));
    // Two empty texts would be equal as well and prove nothing.
    EXPECT_FALSE(next.text("desc").empty());
}

} // namespace
} // namespace game::testing
