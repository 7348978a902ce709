/*
 * Checks the prices and refunds of powers as plain arithmetic, then plays the same rules through a
 * running game and its market. Each game test starts a fresh driver, puts mana, pearls or power
 * records straight into the player, acts through touches or a direct purchase, and reads back
 * balances, records, toasts and row texts. Lists, counters and rained mana change with a delay, so
 * the driver is advanced before they are checked. Records written by hand are followed by a
 * reorder and a rebuild of the multipliers.
 */
#include "game/model/Power.h"

#include "GameDriver.h"
#include "MarketTouches.h"
#include "game/display/hud/HudTop.h"
#include "game/model/Rules.h"
#include "game/util/Language.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace game::testing {
namespace {

TEST(PowerRules, PricesAndRefunds) {
    // The index is the number of powers already owned, so the first power costs 1 and the tenth
    // costs 201.
    const double nextPower[] = {1, 4, 7, 13, 22, 36, 57, 88, 134, 201};
    for (int owned = 0; owned < 10; ++owned) {
        EXPECT_EQ(rules::nextPowerPrice(owned), nextPower[owned]) << owned << " owned";
    }
    // The pearl price climbs far slower than the refund: a refund of 1 costs 41 pearls, while one
    // a thousand times larger costs 165.
    const std::pair<double, double> salvage[] = {{1, 41}, {10, 45}, {100, 65}, {1000, 165}};
    for (const auto& [refund, pearls] : salvage) {
        EXPECT_EQ(rules::salvagePrice(refund), pearls) << "a refund of " << refund;
    }
    // The step up from the level, and below it every step from level 2.
    const double x = 2;
    const double y = 1.5;
    // Each step is rounded up by itself before it is added. Levels 1 to 5 give 2, 6, 11, 16 and
    // 23, so level 5 refunds 23 + 6 + 11 + 16 = 56, and the 2 of level 1 is left out.
    const auto step = [&](double level) { return std::ceil(x * std::pow(level, y)); };
    EXPECT_EQ(rules::powerRefund(x, y, 1), step(1));
    EXPECT_EQ(rules::powerRefund(x, y, 2), step(2));
    EXPECT_EQ(rules::powerRefund(x, y, 5), step(5) + step(2) + step(3) + step(4));
}

class PowerTest : public ::testing::Test {
protected:
    void SetUp() override { run.start(); }

    /// Owns that power, as if gained a while ago.
    void own(const std::string& id, int level, double createdAt) {
        // Writes the record directly, so no mana is spent. A record already held under the id is
        // replaced, which lets a test jump a power from one level to another.
        run.player().data["Power"][id] =
            GameObject({{"id", id}, {"level", level}, {"created_at", createdAt}});
        // The record has to be in place before these calls, which bring the power order, the
        // market list and the multipliers in line with it.
        Power::reorder();
        HudBottom::i().initMarketItem("Power");
        run.player().rebuildMultipliers();
    }

    std::vector<std::string> rowIds() const { return HudBottom::i()._power_item_order; }

    GameDriver run;
    // Built from run, so it must stay declared after it: members are constructed in the order of
    // their declaration.
    MarketTouches market{run};
};

TEST_F(PowerTest, EachNewPowerCostsMoreAndComesAtTheEndOfTheList) {
    Player& player = run.player();
    player.mana_balance = 100;
    market.open("Power");
    EXPECT_EQ(HudBottom::i().header->headerLeftText->getText(), "0%");

    const int prices[] = {1, 4, 7};
    std::vector<std::string> gained;
    for (const int price : prices) {
        const int before = player.mana_balance;
        market.buy(Power::NEXT);
        EXPECT_EQ(before - player.mana_balance, price);
        ASSERT_EQ(player.owned("Power").size(), gained.size() + 1);
        // The purchase does not say which power it gave, so the new one is found as the id not yet
        // in gained.
        for (const OwnedItem& power : player.owned("Power")) {
            if (std::ranges::find(gained, power.entry.id) == gained.end()) {
                gained.push_back(power.entry.id);
                EXPECT_EQ(power.record.level(), 1);
            }
        }
        run.advance(1.1);
        // The entry for the next power stays first, and the owned ones follow in the order they
        // were gained.
        std::vector<std::string> expected{Power::NEXT};
        expected.insert(expected.end(), gained.begin(), gained.end());
        EXPECT_EQ(rowIds(), expected);
        EXPECT_EQ(run.game().data.order.at("Power"), expected);

        // Only a list of three powers or more is scrolled to the new one.
        run.advance(2 + 3.1);
        const double scrolled = HudBottom::i().container->verticalScrollPosition();
        if (gained.size() < 3) {
            EXPECT_EQ(scrolled, 0);
        } else {
            EXPECT_EQ(scrolled, HudBottom::i().container->maxVerticalScrollPosition());
        }
        run.advance(1);
    }
    // An id enters gained just once, so three here means that each purchase brought a different
    // power.
    EXPECT_EQ(std::set<std::string>(gained.begin(), gained.end()).size(), 3U);
    EXPECT_NE(HudBottom::i().header->headerLeftText->getText(), "0%");
}

TEST_F(PowerTest, APowerLevelsUpToItsHighestLevel) {
    GameObject& fuse = *Game::getAsset("1_po");
    own("1_po", 1, 5);
    run.player().mana_balance = 10;
    market.open("Power");
    // At level 1 the price is x rounded up, whatever y is, because 1 to any power is 1. Here it
    // takes the mana from 10 to 9.
    EXPECT_EQ(market.row("1_po").btn->btnCostText->getText(), "1");
    market.buy("1_po");
    run.advance(0.2);
    EXPECT_EQ(run.player().power("1_po")->level(), 2);
    EXPECT_EQ(run.player().mana_balance, 9);
    EXPECT_EQ(market.row("1_po").btn->btnCostText->getText(),
              base::numberText(std::ceil(fuse.number("x") * std::pow(2, fuse.number("y")))));

    const int highest = toInt32(fuse.number("max_level"));
    own("1_po", highest, 5);
    market.settle();
    const MarketItem& row = market.row("1_po");
    EXPECT_EQ(row.btn->caption->getText(), "Maxed Out");
    EXPECT_FALSE(row.btn->btnCostText->visible);
    run.player().mana_balance = 1000;
    // Calls the purchase directly, past the button, so the limit is shown to hold in the purchase
    // itself and to leave the 1000 mana untouched.
    EXPECT_FALSE(fuse.purchase());
    EXPECT_EQ(market.toasts(), std::vector<std::string>{fuse.name + " has a max level of " +
                                                        std::to_string(highest)});
    EXPECT_EQ(run.player().power("1_po")->level(), highest);
    EXPECT_EQ(run.player().mana_balance, 1000);
}

// The next power's description takes the lines that its text needs, at its own size.
TEST_F(PowerTest, TheNextPowersDescriptionGrowsDownRatherThanShrink) {
    market.open("Power");
    MarketItem& row = market.row(Power::NEXT);
    NiceText& description = *row.marketItemDMG;
    const engine::TextView& field = description.getTextField();
    // The box may grow in height alone: its width stays 250 and the font keeps its designed size,
    // while the height must hold the measured text.
    const auto expectRoomAtFullSize = [&](const char* what) {
        EXPECT_EQ(field.boxWidth, 250) << what;
        EXPECT_EQ(description.fontSize(), description.designedFontSize()) << what;
        EXPECT_GE(*field.boxHeight, 41) << what;
        EXPECT_GE(*field.boxHeight, field.measure().height) << what;
    };
    // Every language's own text fits on the row's paper.
    for (const auto& [languageId, language] : run.game().data.group("Langs")) {
        Language::updatedLanguage(*language);
        expectRoomAtFullSize(languageId.c_str());
        EXPECT_LE(description.y + *field.boxHeight, MarketItem::PAPER_HEIGHT - 2) << languageId;
    }
    description.setText("A message that runs on and on, over the lines that the row can hold, "
                        "until the bottle is full of words and there is no room for a cork.");
    expectRoomAtFullSize("a long text");
    EXPECT_GT(*field.boxHeight, 41);
}

TEST_F(PowerTest, ASalvageRefundsTheManaForPearlsThroughItsPopup) {
    // By creation time 1_po sits between the two others, so its salvage must close the gap and
    // keep their order.
    own("2_po", 1, 1);
    own("1_po", 3, 2);
    own("3_po", 1, 3);
    GameObject& fuse = *Game::getAsset("1_po");
    const auto step = [&](double level) {
        return std::ceil(fuse.number("x") * std::pow(level, fuse.number("y")));
    };
    // Level 3 refunds its own step up and the one from level 2, as rules::powerRefund does; the
    // step from level 1 is not given back.
    const double refund = step(3) + step(2);
    const double pearls = rules::salvagePrice(refund);
    Player& player = run.player();
    player.pearl_balance = 100;
    player.mana_balance = 0;

    market.salvageByHand("1_po");
    EXPECT_EQ(player.power("1_po"), nullptr);
    EXPECT_EQ(player.pearl_balance, 100 - pearls);
    EXPECT_EQ(market.toasts(),
              std::vector<std::string>{"Spent " + base::numberText(pearls) + " pearls to salvage " +
                                       fuse.name + " for " + base::numberText(refund) + " mana."});
    EXPECT_EQ(rowIds(), (std::vector<std::string>{Power::NEXT, "2_po", "3_po"}));
    EXPECT_EQ(player.mana_balance, 0) << "the refund rains down";
    // Exact comparison works here because each step is rounded up to a whole number.
    EXPECT_TRUE(run.advanceUntil([&] { return player.mana_balance == refund; }, 15));
}

TEST_F(PowerTest, ASalvageOfAPowerNotOwnedChargesNothing) {
    run.player().pearl_balance = 100;
    // Built by hand with the price of a refund of 1, which is 41 pearls. The player has 100, so a
    // lack of pearls cannot explain the refusal.
    GameObject order({{"id", "1_po"},
                      {"salvage", 1},
                      {"costs", Map{{"pearl", 41}}},
                      {"rewards", Map{{"mana", 1}}}});
    EXPECT_FALSE(order.purchase());
    EXPECT_EQ(market.toasts(), std::vector<std::string>{"I do not have Quick Fuse."});
    EXPECT_EQ(run.player().pearl_balance, 100);
    // A refund arrives with a delay, so time has to pass before the unchanged mana proves
    // anything.
    run.advance(10);
    EXPECT_EQ(run.player().mana_balance, 0);
}

// The shortcut shortens the stage at once, and the counter shows the shorter stage.
TEST_F(PowerTest, GainingTheShortcutRewritesTheStageCounter) {
    Player& player = run.player();
    // Leaves just the powers of type fishPerStage to be gained, so the purchase below has to give
    // 29_po.
    for (const auto& [id, entry] : run.game().data.group("Power")) {
        if (id != Power::NEXT && entry->text("type") != "fishPerStage") {
            player.data["Power"][id] = GameObject({{"id", id}, {"level", 1}, {"created_at", 1}});
        }
    }
    Power::reorder();
    player.rebuildMultipliers();
    player.level_count = 3;
    // The level count was set directly, so the counter is redrawn by hand to get a known text
    // before the purchase.
    HudTop::i().showLevelCount();
    ASSERT_EQ(HudTop::i()._level_countText->getText(), "3/10");
    // The price rises with the number owned, and nearly all are owned here, so the balance is made
    // very large.
    player.mana_balance = 1e6;

    ASSERT_TRUE(Game::getAsset(Power::NEXT)->purchase());
    ASSERT_NE(player.power("29_po"), nullptr);
    run.advance(0.6);
    EXPECT_EQ(HudTop::i()._level_countText->getText(), "3/9");
}

} // namespace
} // namespace game::testing
