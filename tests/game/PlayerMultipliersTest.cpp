/*
 * Checks the factors that Player::getMultiplier() returns, from the table in the game's vars to
 * what is added when a factor is read. Deckhands and powers enter through own(), which writes a
 * record and has the table rebuilt. Other tests write into the table directly and read at once,
 * because a rebuild would work the values out anew. Boosts and running skills need no rebuild:
 * they are applied on reading.
 */
#include "GameDriver.h"
#include "game/model/Rules.h"
#include "game/util/TWUtils.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

class PlayerMultipliersTest : public ::testing::Test {
protected:
    void SetUp() override { run.start(); }

    // Replaces a record of the same id, so a test can give an owned item a new level. Without the
    // rebuild the table would still hold the factors from before.
    void own(const std::string& group, const std::string& id, Map fields) {
        fields["id"] = id;
        player().data[group][id] = GameObject(fields);
        player().rebuildMultipliers();
    }

    Player& player() { return run.player(); }
    double factor(std::string_view name) { return player().getMultiplier(name); }

    GameDriver run;
};

TEST_F(PlayerMultipliersTest, ANewPlayerHasOnlyTheCriticalStartValues) {
    // Cooldown and duration are left out because they are kept for each skill, under names such as
    // "cooldown_1_sk".
    for (const GameObject* entry : run.game().data.inOrder("upgradeTranslation")) {
        if (entry->id == "cooldown" || entry->id == "duration") {
            continue;
        }
        const double expected =
            entry->id == "criticalChance" ? 1.01 : (entry->id == "criticalDamage" ? 1.1 : 1);
        EXPECT_EQ(factor(entry->id), expected) << entry->id;
    }
    EXPECT_EQ(factor("cooldown_1_sk"), 1);
    EXPECT_EQ(factor("duration_6_sk"), 1);
    EXPECT_EQ(factor("noSuchFactor"), 1);
    // Asked twice on purpose: the first question about an unknown name must not change the second
    // answer.
    EXPECT_EQ(factor("noSuchFactor"), 1);
    EXPECT_TRUE(player().data.has("Power"));
}

TEST_F(PlayerMultipliersTest, AllDamageIsBroughtToTwoDecimals) {
    auto& table = run.game().vars.multipliers;
    // The two factors add their shares above 1: 1.5 and 1.25 give 1.5 + 0.25 = 1.75. With 1.234
    // the sum is 1.734, which becomes 1.73.
    const std::tuple<double, double, double> cases[]{
        {1.5, 1.25, 1.75}, {1.5, 1.234, 1.73}, {1.2, 1.3, 1.5}, {2, 1, 2}};
    for (const auto& [allDamage, fromPowers, expected] : cases) {
        table["allDamage"] = allDamage;
        table["allDamageFromPower"] = fromPowers;
        EXPECT_DOUBLE_EQ(factor("allDamage"), expected) << allDamage << " " << fromPowers;
    }
}

TEST_F(PlayerMultipliersTest, AVideoAddsOneToTheGoldForFourHours) {
    run.game().vars.multipliers["goldAmount"] = 1.5;
    const int now = TWUtils::time();
    // The boost adds 1 to the table's 1.5. A grant exactly 14,400 s old still counts, and one of
    // 14,401 s does not.
    const std::pair<int, double> cases[]{
        {now, 2.5}, {now - 4 * 3600 + 1, 2.5}, {now - 4 * 3600, 2.5}, {now - 4 * 3600 - 1, 1.5}};
    for (const auto& [grantedAt, expected] : cases) {
        player().attached["ad_gold_boost"] = grantedAt;
        EXPECT_EQ(factor("goldAmount"), expected) << now - grantedAt;
    }
}

TEST_F(PlayerMultipliersTest, DeckhandUpgradesRaiseTheTableOrTheirOwnDamage) {
    // Bent Pin (heroDamage 1), Can of Worms (tapDamage 0.5), Slingshot (heroDamage 2).
    own("Hero", "pip_he", {{"level", 60}, {"upgrade_count", 3}});
    EXPECT_EQ(factor("tapDamage"), 1.5);
    EXPECT_EQ(factor("goldAmount"), 1);
    const GameObject& entry = *run.game().data.find("Hero", "pip_he");
    EXPECT_EQ(entry.hero_damage.at(3), 4);
    // The factor is the record's, not the catalogue entry's.
    const GameObject& record = *player().hero("pip_he");
    EXPECT_EQ(record.rps(), rules::scaled(rules::heroRps(record.nextLevelCost(60), 60, 1) * 4, 1));
}

TEST_F(PlayerMultipliersTest, PowersAddTheirBoostAndAShareOfAllDamage) {
    // Frozen Clock: bossTime +10 % a level, all damage 50 % and 25 % a further level.
    own("Power", "18_po", {{"level", 2}});
    EXPECT_DOUBLE_EQ(factor("bossTime"), 1.2);
    EXPECT_DOUBLE_EQ(factor("allDamageFromPower"), 1.75);
    EXPECT_DOUBLE_EQ(factor("allDamage"), 1.75);

    // Quick Fuse: the cooldown of the Cannonball alone, -5 % a level.
    own("Power", "1_po", {{"level", 2}});
    EXPECT_DOUBLE_EQ(factor("cooldown_1_sk"), 0.9);
    EXPECT_EQ(factor("cooldown_2_sk"), 1);
    EXPECT_EQ(factor("cooldown"), 1);

    // Heart of the Tide strengthens the others' shares, and has none of its own.
    own("Power", "25_po", {{"level", 1}});
    EXPECT_DOUBLE_EQ(factor("allDamageFromPowerMult"), 1.1);
    // The clock's 75 % times 1.1 is 82.5, rounded to 83 before adding. The fuse brings another 83,
    // so the factor is 2.66.
    EXPECT_DOUBLE_EQ(factor("allDamageFromPower"), 1 + (83 + 83) / 100.0);
}

TEST_F(PlayerMultipliersTest, ASkillMultipliesTheFactorWhileItRuns) {
    // The stored value is added to 1, so 1.5 gives 2.5 and 0 ends the effect. A value of -1 would
    // make the factor 0, and 1 is returned instead.
    player().setTempMultiplier("tapDamage", 1.5);
    EXPECT_EQ(factor("tapDamage"), 2.5);
    EXPECT_EQ(Player::getTempMultiplier("tapDamage"), 2.5);
    player().setTempMultiplier("tapDamage", 0);
    EXPECT_EQ(factor("tapDamage"), 1);

    player().setTempMultiplier("goldTap", -1);
    EXPECT_EQ(Player::getTempMultiplier("goldTap"), 1);
    EXPECT_EQ(Player::getTempMultiplier("nothingStored"), 1);

    own("Hero", "pip_he", {{"level", 30}});
    const double alone = player().rpsTotal(true);
    ASSERT_GT(alone, 0);
    player().setTempMultiplier("heroSpeed", 2);
    // The speed works differently from the tap damage above: a stored 2 doubles the total and does
    // not triple it. The highest total is kept in rps_total_max.
    EXPECT_EQ(player().rpsTotal(), 2 * alone);
    EXPECT_EQ(player().rps_total_max, 2 * alone);
    player().setTempMultiplier("heroSpeed", 0);
    EXPECT_EQ(player().rpsTotal(), alone);
}

TEST_F(PlayerMultipliersTest, TheSummaryListsWhatIsRaised) {
    const std::string first = player().getMultipliers();
    EXPECT_EQ(first.rfind("{Deckhand Multipliers}:\n", 0), 0U) << first;
    EXPECT_EQ(first.find("Sum of the deckhands"), std::string::npos) << first;

    // Two upgrades make the own damage 1 + 1 = 2, listed as 200 %, while the tap damage is listed
    // by its gain of 50 % alone.
    own("Hero", "pip_he", {{"level", 30}, {"upgrade_count", 2}});
    own("Power", "18_po", {{"level", 1}});
    const std::string summary = player().getMultipliers();
    EXPECT_NE(
        summary.find(" - Sum of the deckhands' own damage: <font color='{orange}'>200%</font>"),
        std::string::npos)
        << summary;
    EXPECT_NE(summary.find(" - Tap damage: +<font color='{orange}'>50%</font>"), std::string::npos)
        << summary;
    const auto powers = summary.find("{Power Multipliers}:\n");
    ASSERT_NE(powers, std::string::npos) << summary;
    EXPECT_GT(summary.find("Time to catch a boss: +<font color='{orange}'>10%</font>"), powers);
}

} // namespace
} // namespace game::testing
