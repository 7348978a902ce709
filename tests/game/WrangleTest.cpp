/*
 * Plays the catching of targets with real touches and checks damage, health, gold, coins and the
 * reuse of targets. Two tests call the rules for health and gold directly, without a game. The
 * others share a fixture that starts a game and waits for its first target; they set multipliers
 * or the player's level, tap through the Angler, then read the target, the player's totals and the
 * texts shown. What a target is worth is settled when it comes, so such settings show from the
 * next target on.
 */
#include "GameDriver.h"
#include "WranglePlay.h"
#include "game/display/Gold.h"
#include "game/display/Meter.h"
#include "game/display/NiceText.h"
#include "game/display/hud/HudTop.h"
#include "game/model/Level.h"
#include "game/model/Rules.h"
#include "game/util/GameMovieClip.h"
#include "game/util/TWUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace game::testing {
namespace {

TEST(WrangleRulesTest, HealthAndGoldOfALevel) {
    struct Case {
        int level;
        int bossMult;
        double health;
        // A zero leaves the gold of that row unchecked.
        double gold;
    };
    // Health is 18.5 times 1.57 to the power of the level, times the boss's size if there is one,
    // and is rounded last. Level 5 gives 176.47, so 176, but 1765 for a boss of size 10. Gold is
    // the health times 0.02 + 0.00045 per level, rounded up: 1765 * 0.02225 = 39.27 gives 40, and
    // the size again makes 400.
    for (const auto& [level, bossMult, health, gold] : {
             Case{1, 0, 29, 1},
             Case{2, 0, 46, 1},
             Case{5, 0, 176, 4},
             Case{10, 0, 1683, 42},
             // A boss's gold carries its size twice.
             Case{5, 10, 1765, 400},
             Case{1, 2, 58, 4},
             Case{23, 6, std::round(18.5 * std::pow(1.57, 23) * 6), 0},
         }) {
        EXPECT_EQ(rules::health(level, bossMult), health) << level << " " << bossMult;
        if (gold != 0) {
            EXPECT_EQ(rules::gold(health, level, bossMult, 1), gold) << level << " " << bossMult;
        }
    }
    EXPECT_NEAR(rules::health(156), 6.7223e31, 0.0001e31);
    EXPECT_NEAR(rules::health(157), 7.8651e31, 0.0001e31);
    // Past level 156 health grows by 1.17 a level and no longer by 1.57.
    EXPECT_NEAR(rules::health(157) / rules::health(156), 1.17, 1e-9);
    // The gold factor stops growing at level 150.
    EXPECT_EQ(rules::gold(1e6 + 1, 150, 0, 1), 87'501);
    EXPECT_EQ(rules::gold(1e6 + 1, 400, 0, 1), 87'501);
    EXPECT_EQ(rules::gold(1e6 + 1, 149, 0, 1), std::ceil((1e6 + 1) * (0.02 + 0.00045 * 149)));
    // The last argument multiplies the gold after it has been rounded up, and the product is
    // rounded once more.
    EXPECT_EQ(rules::gold(1e6, 1, 0, 1.5), std::round(std::ceil(1e6 * 0.02045) * 1.5));
}

TEST(WrangleRulesTest, HealthAndGoldStopAtTheLargestFiniteNumber) {
    constexpr double LARGEST = std::numeric_limits<double>::max();
    // From level 4211 up to the largest int the results are held at the largest double and do not
    // become infinite. The checks below the loop show that level 4210 is already close to that
    // limit.
    for (const int level : {4211, 10'000, std::numeric_limits<int>::max()}) {
        EXPECT_EQ(rules::health(level), LARGEST) << level;
        EXPECT_EQ(rules::health(level, 10), LARGEST) << level;
        EXPECT_EQ(rules::gold(LARGEST, level, 10, 2), LARGEST) << level;
    }
    EXPECT_TRUE(std::isfinite(rules::health(4210)));
    EXPECT_GT(rules::health(4210), 1e307);
}

class WrangleTest : public ::testing::Test {
protected:
    // A tap during the drop-in does no damage, so no test may begin before the target is ready.
    void SetUp() override {
        run.start();
        ASSERT_TRUE(run.advanceUntil([&] { return target().ready; }, 1));
    }

    // Looked up anew at every call, because a catch can put another target on the line; a
    // reference kept across a catch may mean the old one.
    Wrangle& target() const { return *run.game().wrangle; }
    double& multiplier(const std::string& name) const {
        // A misspelt name throws here, where operator[] would quietly add a multiplier.
        return run.game().vars.multipliers.at(name);
    }

    /// The damage numbers that are in flight.
    std::vector<std::shared_ptr<NiceText>> numbers() const {
        std::vector<std::shared_ptr<NiceText>> flying;
        for (const auto& text : run.game().wrangleFlyingTextContainer->childrenOf<NiceText>()) {
            // Of the container's texts, only those visible and at x 0 count as in flight.
            if (text->visible && text->x == 0) {
                flying.push_back(text);
            }
        }
        return flying;
    }

    /// The coins that the catch of the current target throws.
    int coinsOfTheCatch() {
        // Coins from earlier catches are let in before the counting starts, so they do not add to
        // the result. The call returns when the new ones have landed too.
        return angler.coinsPaidBy([&] { angler.catchTarget(); });
    }

    GameDriver run;
    // Declared after `run`, to which it keeps a reference, so that the driver is built first and
    // destroyed last.
    Angler angler{run};
};

TEST_F(WrangleTest, ATapStrikesWithTheTapDamageAndShowsItsNumber) {
    // Damage is rounded up to a whole number before it is taken off and shown.
    const double tap = std::ceil(run.player().dmgTotal());
    const double before = target().hp;
    run.tapTarget();
    EXPECT_EQ(target().hp, before - tap);
    ASSERT_EQ(numbers().size(), 1U);
    EXPECT_EQ(numbers()[0]->getText(), TWUtils::nf(tap));
    EXPECT_EQ(HudTop::i().meter->textHP->getText(), TWUtils::nf(before - tap) + " HP");
    EXPECT_EQ(run.player().tap_total, 1);

    // The number rises and goes back to its pool.
    run.advance(0.7);
    EXPECT_TRUE(numbers().empty());
}

TEST_F(WrangleTest, AStrikeBeyondTheHealthLeftShowsInFullAndEmptiesTheTarget) {
    const double tap = std::ceil(run.player().dmgTotal());
    // With a tap of at least 2, the health set next is at least 1: the target still lives and the
    // tap exceeds what is left.
    ASSERT_GE(tap, 2);
    target().hp = tap - 1;
    // The health was written directly, so the meter has to be set up again to start from it.
    HudTop::i().meter->init(target());
    run.tapTarget();
    EXPECT_EQ(target().hp, 0);
    EXPECT_FALSE(target().alive);
    ASSERT_EQ(numbers().size(), 1U);
    EXPECT_EQ(numbers()[0]->getText(), TWUtils::nf(tap));
    EXPECT_EQ(HudTop::i().meter->textHP->getText(), "0 HP");
    EXPECT_EQ(HudTop::i().meter->ratio(), 0);
    EXPECT_EQ(run.player().fish_caught_total, 1);

    // Taps on the fading catch are counted as taps and change nothing else.
    angler.tapAside();
    EXPECT_EQ(run.player().fish_caught_total, 1);
    EXPECT_EQ(numbers().size(), 1U);
    EXPECT_EQ(run.player().tap_total, 2);
}

TEST_F(WrangleTest, ACriticalTapHitsHarderAndShowsItsNumberAtDoubleSize) {
    const double tap = std::ceil(run.player().dmgTotal());
    run.tapTarget();
    const double plainSize = numbers().at(0)->fontSize();
    run.advance(0.7);

    // The test relies on this chance making the next tap critical.
    multiplier("criticalChance") = 2;
    multiplier("criticalDamage") = 3;
    const double before = target().hp;
    run.tapTarget();
    // The tripled damage may exceed the health, which then stops at 0, while the number shown
    // remains the full strike.
    EXPECT_EQ(target().hp, std::max(before - std::ceil(tap * 3), 0.0));
    EXPECT_EQ(run.player().crit_total, 1);
    ASSERT_EQ(numbers().size(), 1U);
    EXPECT_EQ(numbers()[0]->getText(), TWUtils::nf(std::ceil(tap * 3)));
    EXPECT_GT(numbers()[0]->fontSize(), 1.5 * plainSize);
}

TEST_F(WrangleTest, TapsDuringTheDropInAreLost) {
    ASSERT_TRUE(angler.catchTarget());
    // Stops inside the short span in which the new target is alive but has not finished dropping
    // in.
    ASSERT_TRUE(run.advanceUntil([&] { return target().alive && !target().ready; }, 1));
    const double full = target().hp;
    const double taps = run.player().tap_total;
    angler.tapAside();
    EXPECT_EQ(target().hp, full);
    EXPECT_EQ(run.player().tap_total, taps + 1);
}

TEST_F(WrangleTest, ATapWithNoRippleLeftStillStrikes) {
    std::vector<std::shared_ptr<GameMovieClip>> ripples;
    while (auto ripple = run.game().ripplePool->checkOut()) {
        ripples.push_back(ripple);
    }
    // The pool hands out 200 and then null: it does not grow, so the tap that follows finds none.
    ASSERT_EQ(ripples.size(), 200U);
    const double before = target().hp;
    run.tapTarget();
    EXPECT_LT(target().hp, before);
}

TEST_F(WrangleTest, WithEveryDamageNumberInFlightATapStillStrikesInFull) {
    std::vector<std::shared_ptr<NiceText>> taken;
    while (auto number = run.game().dmgTextPool->checkOut()) {
        taken.push_back(number);
    }
    ASSERT_EQ(taken.size(), 100U);
    const double before = target().hp;
    run.tapTarget();
    // The damage must not depend on there being a text to show it.
    EXPECT_EQ(target().hp, before - std::ceil(run.player().dmgTotal()));
}

TEST_F(WrangleTest, TheSameIdComesBackAsTheSameTargetAndASixthIdEvictsTheLeastRecent) {
    const std::string current = target().id;
    // Also keeps evicted targets alive, so a newly made one cannot get the same address and pass
    // for the old.
    std::map<std::string, std::shared_ptr<Wrangle>> taken;
    for (const char* id : {"angel_fi", "seahorse_fi", "lion_fi"}) {
        // The clock moves on between the requests so that their times of last use differ, and
        // which target is the least recent is certain.
        run.advance(1);
        taken[id] = Wrangle::getFromPool(id);
    }
    run.advance(1);
    // This request renews the current target, which leaves "angel_fi" as the least recent when the
    // sixth id arrives. Asking for "angel_fi" again later evicts "lion_fi", because "seahorse_fi"
    // has been renewed by then.
    EXPECT_EQ(Wrangle::getFromPool(current), run.game().wrangle);
    run.advance(1);
    taken["catfish_fi"] = Wrangle::getFromPool("catfish_fi");
    EXPECT_EQ(run.game().vars.WranglePool.size(), 5U);

    run.advance(1);
    Wrangle::getFromPool("piranha_fi");
    EXPECT_EQ(run.game().vars.WranglePool.size(), 5U);
    EXPECT_EQ(Wrangle::getFromPool("seahorse_fi"), taken["seahorse_fi"]);
    run.advance(1);
    EXPECT_NE(Wrangle::getFromPool("angel_fi"), taken["angel_fi"]);
    EXPECT_EQ(Wrangle::getFromPool(current), run.game().wrangle);
}

TEST_F(WrangleTest, AFishThatComesAgainIsTheSameObjectWithFullHealth) {
    multiplier("rareChance") = 0;
    std::map<std::string, std::shared_ptr<Wrangle>> seen{{target().id, run.game().wrangle}};
    int again = 0;
    for (int catches = 0; catches < 8; ++catches) {
        ASSERT_TRUE(angler.catchTarget());
        ASSERT_TRUE(angler.waitForNext());
        // try_emplace keeps the object first seen under an id, so a returning fish is compared
        // with that one.
        const auto [place, isNew] = seen.try_emplace(target().id, run.game().wrangle);
        if (!isNew) {
            ++again;
            EXPECT_EQ(place->second, run.game().wrangle);
        }
        EXPECT_EQ(target().hp, target().hp_orig);
        EXPECT_EQ(target().level, run.player().level);
    }
    // The first location has four fish.
    EXPECT_GE(again, 4);
}

TEST_F(WrangleTest, ARareFishPaysTenfoldAndThrowsSixteenCoins) {
    run.player().level = 10;
    multiplier("rareChance") = 100;
    // The tenfold roll is set as well, yet the gold is ten times the base and not a hundred: the
    // two do not multiply.
    multiplier("goldAmount10x") = 2;
    ASSERT_TRUE(angler.catchTarget());
    ASSERT_TRUE(angler.waitForNext());
    ASSERT_EQ(target().id, "admiral_ra");
    EXPECT_EQ(target().type, "Rare");
    EXPECT_EQ(target().gold, 10 * Level::getBaseGold(10));
    EXPECT_EQ(coinsOfTheCatch(), 16);
    EXPECT_EQ(run.player().rare_caught_total, 1);
}

TEST_F(WrangleTest, AFishThatWinsTheTenfoldRollThrowsEightCoins) {
    run.player().level = 10;
    multiplier("rareChance") = 0;
    multiplier("goldAmount10x") = 2;
    ASSERT_TRUE(angler.catchTarget());
    ASSERT_TRUE(angler.waitForNext());
    EXPECT_EQ(target().gold, 10 * Level::getBaseGold(10));
    EXPECT_EQ(coinsOfTheCatch(), 8);

    // The next target had its roll when it came.
    multiplier("goldAmount10x") = 1;
    // While the coins of the last catch were landing, this target could already come, still with
    // the old multiplier. It throws eight coins, and only the one after it goes back to four.
    ASSERT_TRUE(angler.waitForNext());
    EXPECT_EQ(coinsOfTheCatch(), 8);
    ASSERT_TRUE(angler.waitForNext());
    EXPECT_EQ(target().gold, Level::getBaseGold(10));
    EXPECT_EQ(coinsOfTheCatch(), 4);
}

TEST_F(WrangleTest, TheGoldTapSkillThrowsACoinAtEveryFingerTap) {
    run.player().setTempMultiplier("goldTap", 1);
    const double gold = target().gold;
    angler.tapAside();
    angler.tapAside();
    run.advance(0.1);
    // After 0.1 s both coins are still in the air, yet the ledger already holds their gold: two
    // taps, each worth twice the target's gold.
    EXPECT_EQ(run.game().goldPool.checked_out_count, 2);
    const Map owed = run.player().ledger.toMap();
    EXPECT_EQ(owed.get("gold").toNumberOrZero(), 2 * 2 * gold);
}

TEST_F(WrangleTest, TheScaredPictureWaitsOffTheStageAndStandsInOnTheTargetWhileItIsHit) {
    const auto clips = target().childrenOf<GameMovieClip>();
    ASSERT_EQ(clips.size(), 2u);
    const GameMovieClip& swimming = *clips[0];
    const GameMovieClip& scared = *clips[1];
    using Place = std::pair<double, double>;
    const Place rest{240, TW::WRANGLE_Y};
    // Two of its own widths beyond the right edge, so that no part of it shows on the stage.
    const Place parked{TW::STAGE_WIDTH + 2 * scared.width(), TW::WRANGLE_Y};
    const auto at = [](const DisplayObject& clip) { return Place{clip.x, clip.y}; };
    EXPECT_EQ(at(swimming), rest);
    EXPECT_EQ(at(scared), parked);

    // The gold-tap coin of a tap leaves from the target, where the scared picture now stands.
    run.player().setTempMultiplier("goldTap", 1);
    angler.tapAside();
    EXPECT_EQ(at(scared), rest);
    EXPECT_EQ(at(swimming), parked);
    // The coin is looked at after a single frame, while it is still near its starting point; the
    // tolerances below allow for that first bit of flight.
    run.frame();
    std::vector<Place> coins;
    for (const auto& coin : run.game().goldLayer->childrenOf<Gold>()) {
        if (coin->visible) {
            coins.push_back(at(*coin));
        }
    }
    ASSERT_EQ(coins.size(), 1u);
    // A frame into its throw.
    EXPECT_NEAR(coins[0].first, rest.first, 20);
    EXPECT_NEAR(coins[0].second, rest.second, 40);

    // The squash over, each goes back to its place.
    run.advance(0.3);
    EXPECT_EQ(at(swimming), rest);
    EXPECT_EQ(at(scared), parked);
}

} // namespace
} // namespace game::testing
