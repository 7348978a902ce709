/*
 * Follows gold and pearls through a running game, from the split of an amount into ledger tickets,
 * through the fall and flight of the sprites, to the balance. Coins are looked up in the gold
 * layer and pearls in the top layer. A balance grows when a piece arrives, not when it is spawned,
 * so tests note the balance first and compare after the flight. The times they advance by are
 * fitted to the delays of the pickups and of the pearl counter, and changing those delays can move
 * a check into the wrong phase.
 */
#include "game/display/Gold.h"

#include "GameDriver.h"
#include "WranglePlay.h"
#include "game/display/Pearl.h"
#include "game/display/hud/HudTop.h"
#include "game/util/TWUtils.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

class GoldTest : public ::testing::Test {
protected:
    void SetUp() override {
        run.start();
        run.advance(1);
    }

    /// The amounts of the pieces that a split enters in the ledger.
    std::vector<double> pieces(double amount, int count) const {
        std::vector<double> amounts;
        for (const Ledger::Ticket ticket : Pickup::split(Currency::Gold, amount, count)) {
            amounts.push_back(run.player().ledger.take(ticket)->amount);
        }
        return amounts;
    }

    /// The coins that are out, and where they are.
    std::vector<std::shared_ptr<Gold>> coins() const {
        std::vector<std::shared_ptr<Gold>> out;
        for (const auto& coin : run.game().goldLayer->childrenOf<Gold>()) {
            // A coin that has arrived can stay in the layer as a hidden sprite for the next one to
            // take, so hidden ones are not counted.
            if (coin->visible) {
                out.push_back(coin);
            }
        }
        return out;
    }

    GameDriver run;
    Angler angler{run};
};

TEST_F(GoldTest, AnAmountIsSplitIntoWholePiecesWithTheRemainderOnTheLast) {
    using Amounts = std::vector<double>;
    // 10 / 4 rounds down to 2; three pieces of 2 leave 4 for the last.
    EXPECT_EQ(pieces(10, 4), (Amounts{2, 2, 2, 4}));
    // A piece is worth at least 1, so 3 gives three pieces although four were asked for.
    EXPECT_EQ(pieces(3, 4), (Amounts{1, 1, 1}));
    // The pieces add up to 11 here: three of 2 and one of 5. An amount of 0.5 yields no piece at
    // all.
    EXPECT_EQ(pieces(10.6, 4), (Amounts{2, 2, 2, 5}));
    EXPECT_EQ(pieces(0.5, 1), Amounts{});
    EXPECT_EQ(pieces(0, 4), Amounts{});
    EXPECT_EQ(pieces(-5, 4), Amounts{});
    // 45 / 20 rounds down to 2; nineteen pieces make 38 and leave 7.
    Amounts pearls(19, 2);
    pearls.push_back(7);
    EXPECT_EQ(pieces(45, 20), pearls);
}

TEST_F(GoldTest, CoinsAreMadeOneAfterTheOtherFallAndReachTheCounter) {
    const double before = run.player().gold_balance;
    Gold::spawn(10, 4, 1, {});
    std::vector<std::size_t> made;
    // The offset of 0.1 s puts the samples between two coins: at 0.1, 0.35, 0.6 and 0.85 s there
    // are 1, 2, 3 and 4 of them.
    run.advance(0.1);
    for (int step = 0; step < 4; ++step) {
        made.push_back(coins().size());
        run.advance(0.25);
    }
    EXPECT_EQ(made, (std::vector<std::size_t>{1, 2, 3, 4}));
    // They wait above the market before they fly.
    run.advance(1);
    for (const auto& coin : coins()) {
        EXPECT_NEAR(coin->y, TW::HUD_BOTTOM_Y - 30, 0.5);
        EXPECT_GE(coin->x, 0);
        EXPECT_LE(coin->x, TW::STAGE_WIDTH - coin->width());
    }
    // The coins are out but none has arrived, so nothing has been paid yet.
    EXPECT_EQ(run.player().gold_balance, before);
    ASSERT_TRUE(angler.waitForCoins());
    EXPECT_EQ(run.player().gold_balance, before + 10);
    // Tickets must be gone once their coins are paid, or the same gold would still be on the
    // books.
    EXPECT_TRUE(run.player().ledger.toMap().empty());
}

TEST_F(GoldTest, ATouchedCoinFliesAtOnceWithTheCollectionBonusAndDoesNotStrike) {
    run.game().vars.multipliers["goldAmountCollection"] = 1.5;
    const double before = run.player().gold_balance;
    Gold::spawn(10, 1, 0, {});
    run.advance(1.5);
    ASSERT_EQ(coins().size(), 1U);
    const auto coin = coins()[0];
    // The coin lies over the playing field, so the target's health shows whether the touch went
    // through to it.
    const double health = run.game().wrangle->hp;
    angler.tapOn(*coin);
    EXPECT_EQ(run.game().wrangle->hp, health);
    run.advance(0.1);
    // A smaller y is higher up: the coin has already left its resting height.
    EXPECT_LT(coin->y, TW::HUD_BOTTOM_Y - 30);
    ASSERT_TRUE(angler.waitForCoins());
    // The bonus applies to the touched coin: 10 * 1.5 = 15.
    EXPECT_EQ(run.player().gold_balance, before + 15);

    // Its cancelled wait does not send off the next coin that takes its sprite.
    Gold::spawn(10, 1, 0, {});
    run.advance(1.2);
    ASSERT_EQ(coins().size(), 1U);
    EXPECT_EQ(coins()[0], coin);
    // 3.7 s after the spawn the coin's own wait is still running, so it must not have left its
    // resting height.
    run.advance(2.5);
    EXPECT_NEAR(coin->y, TW::HUD_BOTTOM_Y - 30, 0.5);
}

TEST_F(GoldTest, RainFallsStraightDownFromAboveTheScreen) {
    Gold::spawn(1, 1, 0, PickupSource::rain());
    run.frame();
    ASSERT_EQ(coins().size(), 1U);
    const auto coin = coins()[0];
    const double x = coin->x;
    EXPECT_LT(coin->y, 0);
    EXPECT_GE(x, 30);
    EXPECT_LE(x, TW::STAGE_WIDTH - 30);
    run.advance(1);
    // Compared exactly, since rain must not drift sideways at all.
    EXPECT_EQ(coin->x, x);
    EXPECT_NEAR(coin->y, TW::HUD_BOTTOM_Y - 30, 0.5);
}

TEST_F(GoldTest, PearlsFlyStraightToTheirCounterWhichSlidesInAndAwayAgain) {
    const double before = run.player().pearl_balance;
    HudCounter& counter = *HudTop::i()._pearlContainer;
    ASSERT_EQ(counter.alpha, 0);
    Pearl::spawn(5);
    run.advance(0.2);
    EXPECT_GT(counter.alpha, 0);
    run.advance(0.35);
    const auto pearls = run.game().topLayer->childrenOf<Gem>();
    // At 0.55 s the five pearls are all out and none has arrived.
    ASSERT_EQ(pearls.size(), 5U);
    EXPECT_TRUE(run.advanceUntil([&] { return run.player().pearl_balance == before + 5; }, 5));
    EXPECT_EQ(HudTop::i()._pearlText->getText(), TWUtils::nf(before + 5));
    // The counter lingers after the last arrival: it still shows after 1.5 s and is gone after 3
    // s.
    run.advance(1.5);
    EXPECT_GT(counter.alpha, 0);
    run.advance(1.5);
    EXPECT_EQ(counter.alpha, 0);
}

TEST_F(GoldTest, ThePearlCounterStaysWhilePearlsOfASecondSpawnAreUnderWay) {
    const double before = run.player().pearl_balance;
    HudCounter& counter = *HudTop::i()._pearlContainer;
    Pearl::spawn(5);
    run.advance(0.5);
    // These fall and lie for a while first.
    Pearl::spawn(3, 1, PickupSource::rain(), false);
    ASSERT_TRUE(run.advanceUntil([&] { return run.player().pearl_balance == before + 5; }, 5));
    // With no pearls under way the counter is gone 2.5 s after the last arrival, as the end of
    // this test shows. Here three are still to come, so it must stay.
    run.advance(2.5);
    EXPECT_GT(counter.alpha, 0);
    EXPECT_EQ(run.player().pearl_balance, before + 5);
    ASSERT_TRUE(run.advanceUntil([&] { return run.player().pearl_balance == before + 8; }, 8));
    run.advance(1.5);
    EXPECT_GT(counter.alpha, 0);
    run.advance(1);
    EXPECT_EQ(counter.alpha, 0);
}

TEST_F(GoldTest, ACoinStartsWhereItsObjectStandsAndAPearlAtTheObjectsMiddle) {
    // The chest's own place is its top-left corner.
    const GameImage& chest = *HudTop::i().passiveGoldIcon;
    const auto atLeftEdge = run.game().add<GameImage>("gold", 0, 300);
    const Point middleOfScreen{TW::STAGE_WIDTH / 2.0, std::round(TW::STAGE_HEIGHT / 2.0)};
    struct Case {
        const DisplayObject* object;
        bool straight;
        Point start;
    };
    for (const auto& [object, straight, start] :
         {Case{&chest, true, {chest.x, chest.y}}, Case{&chest, false, {chest.x, chest.y}},
          // An x of 0 is taken for no place at all.
          Case{atLeftEdge.get(), true, middleOfScreen}}) {
        Gold::spawn(10, 1, 0, PickupSource::of(*object), straight);
        // A frame of no length makes the coin without moving it, so its start can be compared
        // exactly.
        run.frame(0);
        ASSERT_EQ(coins().size(), 1U);
        EXPECT_EQ(coins()[0]->x, start.x) << start.x << ", " << start.y;
        EXPECT_EQ(coins()[0]->y, start.y) << start.x << ", " << start.y;
        // The coin has to be home before the next case, which expects to find a single one.
        ASSERT_TRUE(angler.waitForCoins());
    }

    Pearl::spawn(1, 1, PickupSource::of(chest));
    // Fine steps, so that the pearl has barely set off when it is first seen.
    for (int step = 0; step < 1000 && run.game().topLayer->childrenOf<Gem>().empty(); ++step) {
        run.frame(0.001);
    }
    ASSERT_EQ(run.game().topLayer->childrenOf<Gem>().size(), 1U);
    const Point middle = chest.stageBounds().center();
    const auto pearl = run.game().topLayer->childrenOf<Gem>().front();
    EXPECT_NEAR(pearl->x, middle.x, 3);
    EXPECT_NEAR(pearl->y, middle.y, 3);
}

TEST_F(GoldTest, ACoinSentStraightShowsNoAmount) {
    Gold::spawn(10, 1, 0, PickupSource::of(*HudTop::i().passiveGoldIcon), true);
    run.advance(0.2);
    // Hidden texts may still hold an old amount, so a "+10" counts against the test only when it
    // is visible.
    for (const auto& text : run.game().textLayer->childrenOf<NiceText>()) {
        EXPECT_FALSE(text->visible && text->getText() == "+10");
    }
    ASSERT_TRUE(angler.waitForCoins(3));
}

// Pearls that come while the counter waits to slide away keep it on the screen until they arrive.
TEST_F(GoldTest, ThePearlCounterStaysForPearlsThatComeWhileItWaitsToLeave) {
    const double before = run.player().pearl_balance;
    HudCounter& counter = *HudTop::i()._pearlContainer;
    Pearl::spawn(5);
    ASSERT_TRUE(run.advanceUntil([&] { return run.player().pearl_balance == before + 5; }, 5));
    run.advance(1.5);
    Pearl::spawn(3);
    // 2.5 s have now passed since the first five arrived, by when the counter would have left
    // without the new pearls. An x of 0 shows that it has not begun to slide.
    run.advance(1);
    EXPECT_EQ(counter.x, 0);
    EXPECT_GT(counter.alpha, 0);
    ASSERT_TRUE(run.advanceUntil([&] { return run.player().pearl_balance == before + 8; }, 5));
    EXPECT_EQ(counter.x, 0);
    EXPECT_GT(counter.alpha, 0);
}

} // namespace
} // namespace game::testing
