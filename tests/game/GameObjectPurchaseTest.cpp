/*
 * Buys levels, upgrades, powers and packs in a running game and checks the gold, levels, toasts
 * and analytics events that follow. Some purchases go through touches on the market's rows, others
 * call the catalogue entry directly to reach a refusal or a loop without its button. An entry
 * describes what is for sale, while the player's hero, skill and power lookups return the owned
 * record, or null before the first purchase. The fixture starts the game with analytics switched
 * to a local address, so that purchases can be read back from the simulated network's posts.
 */
#include "GameDriver.h"
#include "MarketTouches.h"
#include "game/model/Hero.h"
#include "game/model/Power.h"
#include "game/model/Rules.h"
#include "game/model/Skill.h"
#include "game/util/TWUtils.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game::testing {
namespace {

// Fails the test with the id in the message instead of dereferencing null. The reference leads to
// the game's own entry, so a field written through it affects later purchases in the same test.
GameObject& entry(const std::string& id) {
    GameObject* found = Game::getAsset(id);
    if (found == nullptr) {
        throw std::runtime_error("no entry " + id);
    }
    return *found;
}

bool hasToast(const MarketTouches& market, const std::string& text) {
    // Kept in one local, so that the search result and the end it is compared with belong to the
    // same list.
    const auto shown = market.toasts();
    return std::ranges::find(shown, text) != shown.end();
}

/// The analytics events of the category "Purchase", as their values.
std::vector<std::string> purchaseEvents(const GameDriver& run) {
    std::vector<std::string> values;
    for (const platform::HttpPost& post : run.network.posts) {
        const auto& form = post.form;
        // A field that the form lacks reads as empty text, so a post without a category is passed
        // over like one of another category.
        const auto field = [&](const std::string& name) {
            const auto found =
                std::ranges::find(form, name, &std::pair<std::string, std::string>::first);
            return found == form.end() ? std::string() : found->second;
        };
        if (field("ec") == "Purchase") {
            values.push_back(field("ev"));
        }
    }
    return values;
}

BuildSettings withAnalytics() {
    BuildSettings settings;
    settings.analyticsUrl = "http://127.0.0.1:9/collect";
    settings.analyticsProperty = "UA-0-1";
    return settings;
}

class GameObjectPurchaseTest : public ::testing::Test {
protected:
    void SetUp() override { run.start(); }

    /// Two quick purchases of the tap with gold to spare, which bring its many-levels buttons.
    MarketItem& tapWithManyLevelsButtons() {
        // The tap starts at level 1, so callers find it at level 3. Both purchases must fall
        // within the three seconds that count as quick.
        market.open("Skill");
        market.giveGold(1e9);
        market.buy(Skill::TAP);
        market.buy(Skill::TAP);
        return market.row(Skill::TAP);
    }

    // Declared before the market, which is built from it.
    GameDriver run{{}, withAnalytics()};
    MarketTouches market{run};
};

TEST_F(GameObjectPurchaseTest, HiresLevelsAndUpgradesADeckhandThroughTheMarket) {
    GameObject& pip = entry("pip_he");
    const double hirePrice = rules::heroPrice(pip.number("cost"), 1);
    market.open("Hero");
    // One gold short of the price, the closest balance that must still be refused.
    market.giveGold(hirePrice - 1);
    EXPECT_EQ(market.row("pip_he").btn->color(), MarketItem::BTN_GREY);
    market.buy("pip_he");
    EXPECT_EQ(run.player().hero("pip_he"), nullptr) << "a grey button buys nothing";

    // giveGold sets the balance and does not add to it; the exact remainder checked below depends
    // on that.
    market.giveGold(1e6);
    market.buy("pip_he");
    ASSERT_NE(run.player().hero("pip_he"), nullptr);
    EXPECT_EQ(run.player().hero("pip_he")->level(), 1);
    EXPECT_EQ(run.player().gold_balance, 1e6 - hirePrice);
    EXPECT_EQ(run.game().heroGroup->childrenOf<Hero>().size(), 1U);
    EXPECT_EQ(run.player().number("hero_level_total"), 1);

    // Up to level 10, where the first upgrade is offered in gold.
    for (int level = 2; level <= 10; ++level) {
        // Longer than the three-second window, so the purchases do not count as quick and the row
        // keeps its single button.
        run.advance(3.1);
        market.buy("pip_he");
    }
    ASSERT_EQ(run.player().hero("pip_he")->level(), 10);
    market.settle();
    EXPECT_EQ(market.row("pip_he").btn->color(), MarketItem::BTN_GOLD);

    const double before = run.player().gold_balance;
    market.buy("pip_he");
    const GameObject& record = *run.player().hero("pip_he");
    EXPECT_EQ(record.upgradeCount(), 1);
    EXPECT_EQ(record.level(), 10) << "an upgrade is no level";
    EXPECT_EQ(run.player().number("hero_level_total"), 10);
    // The first upgrade costs five times the price of the next level, here level 11, although the
    // level stays at 10.
    EXPECT_EQ(before - run.player().gold_balance, 5 * rules::heroPrice(pip.number("cost"), 11));
    // Levels and upgrades change the existing figure; hiring is what added it.
    EXPECT_EQ(run.game().heroGroup->childrenOf<Hero>().size(), 1U);
}

TEST_F(GameObjectPurchaseTest, QuickPurchasesOfferManyLevelsAtOnce) {
    MarketItem& tap = tapWithManyLevelsButtons();
    ASSERT_EQ(tap.btnx.size(), 2U);
    EXPECT_TRUE(tap.btnx[0]->touchable);
    EXPECT_EQ(tap.btnx[0]->caption->getText(), "x10");

    // The second argument picks the button: 1 is the first many-levels button and 2 the second.
    // From level 3, ten levels lead to 13 and a hundred more to 113.
    market.buy(Skill::TAP, 1);
    EXPECT_EQ(run.player().tap().level(), 13);
    market.buy(Skill::TAP, 2);
    EXPECT_EQ(run.player().tap().level(), 113);
    // One event for each press, with the number of levels as its value, not one for each level.
    EXPECT_EQ(purchaseEvents(run), (std::vector<std::string>{"1", "1", "10", "100"}));

    // They go a few seconds after the last purchase.
    run.advance(4);
    EXPECT_FALSE(tap.btnx[0]->touchable);
    // A tap where the button was must not buy once it has gone.
    market.buy(Skill::TAP, 1);
    EXPECT_EQ(run.player().tap().level(), 113);
}

TEST_F(GameObjectPurchaseTest, AManyLevelsButtonThatFadesUnderTheFingerStillBuys) {
    MarketItem& tap = tapWithManyLevelsButtons();
    const int level = run.player().tap().level();
    // Measured while the button is still shown. The touch is then sent as separate down and up
    // steps, because a plain tap could not be held while the button fades.
    const Rect place = tap.btnx[0]->face->stageBounds();
    const sim::Spot spot = run.toScreen(place.x + place.width / 2, place.y + place.height / 2);
    run.touchDown(spot.x, spot.y);
    run.frame();

    // The finger stays down while the buttons go.
    run.advance(4);
    // Makes sure that the release really comes after the button stopped taking new touches.
    ASSERT_FALSE(tap.btnx[0]->touchable);
    run.touchUp(spot.x, spot.y);
    run.frame();
    EXPECT_EQ(run.player().tap().level(), level + 10);
    EXPECT_EQ(tap.btnx[0]->alpha, 0) << "released, it stays gone";
}

TEST_F(GameObjectPurchaseTest, AManyLevelsButtonBuysWhatItsCaptionSays) {
    MarketItem& row = tapWithManyLevelsButtons();
    const int level = run.player().tap().level();
    // The balance is exactly the price of the next 20 levels, which makes the second button offer
    // 20 instead of 100.
    market.giveGold(entry(Skill::TAP).totalUpgradeCost(20).total_cost_actual);
    ASSERT_EQ(row.btnx[1]->caption->getText(), "x20");

    // Gold comes in before the market has seen it: the tap still buys the 20 that it offered.
    run.player().gold_balance = 1e12;
    // The new balance would pay for far more than 20 levels, so a count worked out afresh at the
    // touch would show up as a different level.
    market.buy(Skill::TAP, 2);
    EXPECT_EQ(run.player().tap().level(), level + 20);
}

TEST_F(GameObjectPurchaseTest, ALoopThatRunsOutOfGoldStopsWithOneToastAndOneEvent) {
    GameObject& pip = entry("pip_he");
    double sevenLevels = 0;
    for (int level = 1; level <= 7; ++level) {
        // At a cost of 20 the seven prices are 21, 22, 24, 26, 28, 30 and 32, together 183 gold.
        // The loop below can therefore pay for seven levels and fails on the eighth with nothing
        // left.
        sevenLevels += rules::heroPrice(pip.number("cost"), level);
    }
    market.open("Hero");
    market.giveGold(sevenLevels);
    // Drops the posts of the start and the market, leaving the loop's own event to be counted.
    run.network.posts.clear();
    pip.purchaseLoop(10);
    EXPECT_EQ(run.player().hero("pip_he")->level(), 7);
    EXPECT_EQ(run.player().gold_balance, 0);
    EXPECT_EQ(market.toasts(), std::vector<std::string>{"Not enough gold!"});
    // The event carries the 10 levels asked for, not the 7 that were bought.
    EXPECT_EQ(purchaseEvents(run), std::vector<std::string>{"10"});
}

TEST_F(GameObjectPurchaseTest, RefusalsChangeNothingAndShowOneToast) {
    market.open("Skill");
    market.giveGold(0);
    // The price check comes before the refusal test, with its own words.
    EXPECT_FALSE(entry(Skill::TAP).purchase());
    EXPECT_EQ(market.toasts(), std::vector<std::string>{"Not enough gold!"});
    EXPECT_EQ(run.player().tap().level(), 1);

    GameObject& cannonball = entry("1_sk");
    const int unlock = toInt32(cannonball.get("req")["level"].toNumber());
    // A requirement of level 1 would already be met by a new player, and the lock would not be
    // tested.
    ASSERT_GT(unlock, 1);
    market.giveGold(1e12);
    EXPECT_FALSE(cannonball.purchase());
    // Searches the list instead of comparing all of it, since the toast of the first refusal may
    // still be on show.
    EXPECT_TRUE(hasToast(market, "Unlock at Lv. " + std::to_string(unlock)));
    EXPECT_EQ(run.player().skill("1_sk"), nullptr);
    EXPECT_EQ(run.player().gold_balance, 1e12);
}

TEST_F(GameObjectPurchaseTest, CanBuyWeighsPearlsManaAndLocksOnlyForARealAttempt) {
    Player& player = run.player();
    player.gold_balance = 0;
    player.pearl_balance = 3;
    player.mana_balance = 0;

    GameObject& rain = entry("rain_sp");
    const double rainPearls = rain.getCosts().pearl;
    ASSERT_GT(rainPearls, 3);
    GameObject& nextPower = entry(Power::NEXT);
    // A separate object with a catalogue id, so the real entry stays enabled for the other cases.
    GameObject disabled({{"id", "rain_sp"}, {"disabled", "Not today."}});
    GameObject& tap = entry(Skill::TAP);
    // The last case passes its address in the options, so it has to live until the loop is done.
    const NextPurchase next = tap.getNextPurchase();

    struct Case {
        const char* what;
        GameObject& item;
        CanBuyOptions options;
        std::string refusal;
    };
    const std::string pearls = base::numberText(rainPearls);
    // Without alert, missing pearls, missing mana and a disabled item give no refusal. Gold is
    // different: given the next purchase, it is refused even for colouring. The 8 is the tap's
    // price for level 2.
    const Case cases[] = {
        {"pearls, colouring", rain, {}, ""},
        {"pearls, attempt",
         rain,
         {.alert = true},
         "{Not enough Pearls.} Need " + pearls + " have 3."},
        {"mana, colouring", nextPower, {}, ""},
        {"mana, attempt", nextPower, {.alert = true}, "{Not enough Mana.} Need 1 have 0."},
        {"disabled, colouring", disabled, {}, ""},
        {"disabled, attempt", disabled, {.alert = true}, "Not today."},
        {"gold, colouring", tap, {.next = &next}, "{Not enough Gold.} Need 8 have 0."},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(each.item.canBuy(each.options), each.refusal) << each.what;
    }
}

TEST_F(GameObjectPurchaseTest, MaxLevelsAndTheLastPowerRefuseExceptForASalvage) {
    Player& player = run.player();
    player.mana_balance = 1'000'000;
    std::vector<std::string> powers;
    for (const auto& [id, power] : run.game().data.group("Power")) {
        // The player gets all powers but the entry that sells the next one, which then has nothing
        // left to give.
        if (id != Power::NEXT) {
            player.data["Power"][id] = GameObject({{"id", id}, {"level", 1}, {"created_at", 1}});
            powers.push_back(id);
        }
    }
    EXPECT_EQ(entry(Power::NEXT).canBuy({.alert = true}), "No more powers left.");

    GameObject& power = entry(powers.front());
    // The power is owned at level 1, so a maximum of 1 is already reached. The salvage option
    // passes over this limit.
    power.fields["max_level"] = 1;
    EXPECT_EQ(power.canBuy(), power.name + " has a max level of 1");
    EXPECT_EQ(power.canBuy({.salvage = true}), "");
    EXPECT_FALSE(power.purchase());
    EXPECT_EQ(player.power(powers.front())->level(), 1);
    // Mana was plentiful, so the refusal came from the level limit and took no payment.
    EXPECT_EQ(player.mana_balance, 1'000'000);
}

TEST_F(GameObjectPurchaseTest, QuickPurchasesAreCountedWithinThreeSeconds) {
    market.giveGold(1e9);
    GameObject& tap = entry(Skill::TAP);
    // Seconds waited before each purchase. A gap of 2.5 s raises the count to 1, 3.5 s puts it
    // back to 0, and two gaps of 1 s bring it to 1 and then 2.
    const double gaps[] = {0, 2.5, 3.5, 1, 1};
    const int counts[] = {0, 1, 0, 1, 2};
    for (std::size_t k = 0; k < std::size(gaps); ++k) {
        run.advance(gaps[k]);
        ASSERT_TRUE(tap.purchase());
        EXPECT_EQ(tap.purchase_count, counts[k]) << "purchase " << k;
    }
}

TEST_F(GameObjectPurchaseTest, DescriptionsAndTheFreeCooldownSpecial) {
    EXPECT_EQ(entry(Skill::TAP).getDesc(), "N/A");
    // With nothing cooling down, clearing the cooldowns costs nothing, and its row is grey.
    GameObject& skills = entry("skill_sp");
    EXPECT_EQ(skills.getCosts().pearl, 0);
    EXPECT_EQ(skills.canBuy({.alert = true}), "");
    market.open("Special");
    EXPECT_EQ(market.row("skill_sp").btn->color(), MarketItem::BTN_GREY);
    // With no pearls in hand a priced special would bring a refusal toast; this one costs 0 and
    // must stay silent.
    run.player().pearl_balance = 0;
    market.buy("skill_sp");
    EXPECT_TRUE(market.toasts().empty());
}

TEST_F(GameObjectPurchaseTest, APackThatTheStoreSoldRainsItsPearls) {
    GameObject& pack = entry("pearl1_sp");
    const double pearls = pack.get("rewards")["pearl"].toNumber();
    run.player().pearl_balance = 0;
    pack.purchaseConsume(true);
    EXPECT_EQ(market.toasts(),
              (std::vector<std::string>{"Creditting previous purchase of " + pack.name,
                                        "Received +" + base::numberText(pearls) + " pearls"}));
    // The toast announces the pearls at once, but the balance grows only as they land, hence the
    // wait that follows.
    EXPECT_EQ(run.player().pearl_balance, 0);
    EXPECT_TRUE(run.advanceUntil([&] { return run.player().pearl_balance == pearls; }, 15));
}

TEST_F(GameObjectPurchaseTest, TheVideoSpecialSaysHowLongItsBoostLasts) {
    GameObject& video = entry("ad_sp");
    EXPECT_EQ(video.getDesc(), video.text("desc"));
    // A boost stamped 2395 s ago is still running, so its remaining time is appended to the
    // description.
    run.player().attached["ad_gold_boost"] = TWUtils::time() - 2395;
    const std::string described = video.getDesc();
    // Also keeps the substr below within the text.
    ASSERT_GT(described.size(), video.text("desc").size());
    const std::string added = described.substr(video.text("desc").size());
    EXPECT_TRUE(added.starts_with("\n~3 ")) << added;
    EXPECT_TRUE(added.ends_with(" remaining!")) << added;
}

} // namespace
} // namespace game::testing
