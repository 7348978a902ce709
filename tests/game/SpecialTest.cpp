/*
 * Checks the market's section of specials: the gold rain, the video's boost, the pearl packs and
 * the clearing of cooldowns. Purchases go through simulated taps on the rows or straight through
 * the asset, and the tests then read balances, toasts and row texts. Rows are expected to follow
 * events even while another section is open, so the tests hold on to references to them. Where a
 * test writes to the player directly, it dispatches the matching event itself, because the rows
 * learn of a change that way.
 */
#include "GameDriver.h"
#include "MarketTouches.h"
#include "game/display/Pickup.h"
#include "game/display/hud/HudSkill.h"
#include "game/display/hud/HudStats.h"
#include "game/model/Level.h"
#include "game/model/Rules.h"
#include "game/model/Skill.h"
#include "game/util/Language.h"
#include "game/util/TWEvent.h"
#include "game/util/TWUtils.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

class SpecialTest : public ::testing::Test {
protected:
    void SetUp() override { run.start(); }

    // Splits the gold into at most 30 tickets and takes each one from the ledger to read its
    // amount. The order is kept, so the last element is the coin with the remainder.
    std::vector<double> rainOf(double gold) const {
        std::vector<double> coins;
        for (const Ledger::Ticket ticket : Pickup::split(Currency::Gold, gold, 30)) {
            coins.push_back(run.player().ledger.take(ticket)->amount);
        }
        return coins;
    }

    // Reads the player's level at the moment of the call, so a result taken before a level change
    // is out of date after it.
    static double rainGold() {
        return rules::scaled(Level::getBaseGold(Player::i().level),
                             Game::getAsset("rain_sp")->number("mult_base_gold_by"));
    }

    GameDriver run;
    MarketTouches market{run};
};

TEST_F(SpecialTest, ARainFallsAsUpToThirtyCoinsWithTheRemainderOnTheLast) {
    EXPECT_EQ(rainOf(20), std::vector<double>(20, 1));
    // 95 over 30 coins is 3 each with 5 left over: 29 coins of 3 make 87, and the last one carries
    // 3 + 5 = 8.
    std::vector<double> ninetyFive(29, 3);
    ninetyFive.push_back(8);
    EXPECT_EQ(rainOf(95), ninetyFive);
}

TEST_F(SpecialTest, TheRainIsPaidInPearlsAndCreditedCoinByCoin) {
    Player& player = run.player();
    player.pearl_balance = 100;
    // Price and gold are read before the purchase, so they are what the tap should charge and pay.
    const double pearls = Game::getAsset("rain_sp")->getCosts().pearl;
    const double gold = rainGold();
    market.open("Special");
    market.buy("rain_sp");
    EXPECT_EQ(player.pearl_balance, 100 - pearls);
    // The pearls go at once, but the gold is credited only as the coins arrive. The exact match
    // below shows that splitting the rain loses nothing.
    EXPECT_EQ(player.gold_balance, 0);
    EXPECT_TRUE(run.advanceUntil([&] { return player.gold_balance == gold; }, 20));
    EXPECT_EQ(market.row("rain_sp").marketItemDMG->getText().find(TWUtils::nf(gold)) !=
                  std::string::npos,
              true);

    // Too few pearls: the row keeps its colour, and the tap says why.
    player.pearl_balance = 1;
    market.settle();
    // The row stays blue for want of pearls, unlike the cooldown special, which turns grey when
    // there is nothing to clear.
    EXPECT_EQ(market.row("rain_sp").btn->color(), MarketItem::BTN_BLUE);
    market.buy("rain_sp");
    EXPECT_EQ(market.toasts(), std::vector<std::string>{"Not enough Pearls. Need " +
                                                        base::numberText(pearls) + " have 1."});
    EXPECT_EQ(player.pearl_balance, 1);
}

TEST_F(SpecialTest, TheRowsFollowTheirCausesWhileTheMarketShowsAnotherSection) {
    market.open("Special");
    EXPECT_EQ(HudBottom::i().header->headerLeftText->getText(), "");
    EXPECT_EQ(HudBottom::i().header->headerRightText->getText(), "0");
    EXPECT_EQ(market.row("ad_sp").btnLabel->getText(), "Watch Ad");
    EXPECT_EQ(market.row("ad_sp").btn->btnCostText->getText(), "+100%");
    EXPECT_EQ(market.row("pearl1_sp").btnLabel->getText(), "Donate");
    // These references are used after the market has moved to another section, so the rows must
    // outlive the switch.
    MarketItem& skills = market.row("skill_sp");
    EXPECT_EQ(skills.btn->btnCostText->getText(), "0");
    EXPECT_EQ(skills.btn->color(), MarketItem::BTN_GREY);
    MarketItem& rain = market.row("rain_sp");

    // A skill cooling down for 11 minutes prices the special at 25 pearls.
    market.open("Skill");
    run.player().data["Skill"]["1_sk"] = GameObject(
        {{"id", "1_sk"}, {"level", 1}, {"started_at", TWUtils::mtime() - 10'000 - 1000}});
    // The event names the asset whose price changed. The row of another asset must ignore it, even
    // though its own price has in fact changed by now.
    TWEvent::dispatch("CostChanged", Map{{"asset_id", "rain_sp"}});
    EXPECT_EQ(skills.btn->btnCostText->getText(), "0") << "another price changed";
    TWEvent::dispatch("CostChanged", Map{{"asset_id", "skill_sp"}});
    // Worked out from the time the skill really has left, rounded up to whole minutes, so the
    // check does not depend on the skill's configured times.
    const double price = rules::cooldownPrice(
        static_cast<int>(std::ceil(run.player().skill("1_sk")->getCooldownSecs() / 60)));
    EXPECT_EQ(skills.btn->btnCostText->getText(), base::numberText(price));
    EXPECT_EQ(skills.btn->color(), MarketItem::BTN_BLUE);

    // A new level raises the rain.
    run.player().level = 40;
    TWEvent::dispatch("LevelChanged", Map{});
    // The expected gold is computed after the level was set to 40, so the row must show the new
    // amount.
    EXPECT_NE(rain.marketItemDMG->getText().find(TWUtils::nf(rainGold())), std::string::npos);
}

// While the video's boost runs, its row says how long it has left, in every language.
TEST_F(SpecialTest, TheVideosRowCountsDownTheBoost) {
    market.open("Special");
    MarketItem& video = market.row("ad_sp");
    const std::string english = Language::resolve("ad_sp-desc");
    EXPECT_EQ(video.marketItemDMG->getText(), english);

    // The boost lasts four hours: 14400 - 2395 = 12005 seconds, which is 3 hours, 20 minutes and 5
    // seconds.
    run.player().attached["ad_gold_boost"] = TWUtils::time() - 2395;
    market.giveGold(1);
    EXPECT_EQ(video.marketItemDMG->getText(), english + "\n~3 hrs 20 mins 5 secs remaining!");

    Language::updatedLanguage(*Game::getAsset("de_la"));
    // Ten seconds later 11995 are left. Only the description changes with the language; the line
    // with the time is expected in the same words.
    run.advance(10);
    market.giveGold(2);
    const std::string german = Language::resolve("ad_sp-desc");
    // Without a real translation the next check could pass on a row that had kept its old
    // language.
    ASSERT_NE(german, english);
    EXPECT_EQ(video.marketItemDMG->getText(), german + "\n~3 hrs 19 mins 55 secs remaining!");
}

TEST_F(SpecialTest, APackWithoutAStoreChargesNothing) {
    run.player().pearl_balance = 5;
    // The purchase reports failure, and the wait shows that no pearls and no toast follow later
    // either.
    EXPECT_FALSE(Game::getAsset("pearl1_sp")->purchase());
    run.advance(5);
    EXPECT_EQ(run.player().pearl_balance, 5);
    EXPECT_TRUE(market.toasts().empty());
}

TEST_F(SpecialTest, ASkillStartedAndClearedWithPearlsThroughTheButtons) {
    Player& player = run.player();
    GameObject& cannonball = *Game::getAsset("1_sk");
    // The skill can be bought only once the tap has the level it requires, so that level is read
    // from the asset and set here.
    player.tap().fields["level"] = cannonball.get("req")["level"].toNumber();
    player.pearl_balance = 500;
    market.open("Skill");
    market.giveGold(1e9);
    market.buy("1_sk");
    ASSERT_NE(player.skill("1_sk"), nullptr);
    run.advance(0.5);
    ASSERT_TRUE(HudStats::i().hudSkills.contains("1_sk"));

    market.open("Special");
    MarketItem& clear = market.row("skill_sp");
    // Owning the skill is not enough: it has not been started, so there is no cooldown to clear.
    EXPECT_EQ(clear.btn->color(), MarketItem::BTN_GREY);
    market.toggleClosed();
    // With the market closed, the tap on the skill's own button starts it, and this alone must
    // wake the row of the special.
    market.tapCentre(*HudStats::i().hudSkills.at("1_sk"));
    run.advance(0.3);
    const double price = Game::getAsset("skill_sp")->getCosts().pearl;
    ASSERT_GT(price, 0);
    EXPECT_EQ(clear.btn->btnCostText->getText(), base::numberText(price));
    EXPECT_EQ(clear.btn->color(), MarketItem::BTN_BLUE);

    market.open("Special");
    market.buy("skill_sp");
    // The price counts whole minutes, so it is still the one read above as long as no minute has
    // run out in between.
    EXPECT_EQ(player.pearl_balance, 500 - price);
    run.advance(0.3);
    EXPECT_EQ(Skill::totalCooldownTime(), 0);
    EXPECT_EQ(clear.btn->color(), MarketItem::BTN_GREY);
}

// With nothing to clear, the cooldown special's price is grey in its icon and in its figure.
TEST_F(SpecialTest, AFreeCooldownClearShowsItsPriceInBlackAndWhite) {
    market.open("Special");
    MarketItem& clear = market.row("skill_sp");
    ASSERT_EQ(clear.btn->btnCostText->getText(), "0");
    // The filter is what draws a thing in black and white. Icon and figure have one each, so both
    // are checked, first set and then removed.
    EXPECT_TRUE(clear.btn->goldThumb->filter);
    EXPECT_TRUE(clear.btn->btnCostText->filter);

    run.player().data["Skill"]["1_sk"] = GameObject(
        {{"id", "1_sk"}, {"level", 1}, {"started_at", TWUtils::mtime() - 10'000 - 1000}});
    TWEvent::dispatch("CostChanged", Map{{"asset_id", "skill_sp"}});
    ASSERT_EQ(clear.btn->color(), MarketItem::BTN_BLUE);
    EXPECT_FALSE(clear.btn->goldThumb->filter);
    EXPECT_FALSE(clear.btn->btnCostText->filter);
}

} // namespace
} // namespace game::testing
