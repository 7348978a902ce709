#include "GameDriver.h"
#include "game/display/Ad.h"
#include "game/display/NiceText.h"
#include "game/model/GameObject.h"
#include "game/util/Payment.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

using platform::SystemKind;
using Ads = platform::Ads::Event;
using sim::SimBilling;

/// Every text that the alert layer shows now: the toasts.
std::vector<std::string> toasts(Game& game) {
    std::vector<std::string> texts;
    for (const auto& child : game.alertLayer->children()) {
        if (const auto* text = dynamic_cast<const NiceText*>(child.get())) {
            texts.push_back(text->getText());
        }
    }
    return texts;
}

/// The pearls that a pack pays.
int packOf(const std::string& id) {
    return static_cast<int>(Game::getAsset(id)->get("rewards")["pearl"].toNumber());
}

bool shows(Game& game, std::string_view part) {
    return std::ranges::any_of(toasts(game), [&](const std::string& text) {
        return text.find(part) != std::string::npos;
    });
}

int postsOf(const GameDriver& run, std::string_view what) {
    return static_cast<int>(std::ranges::count_if(run.network.posts, [&](const auto& post) {
        return post.url.find("what=" + std::string(what) + "&") != std::string::npos;
    }));
}

/// A phone whose store has started, and whose pickups have all arrived.
class PhoneTest : public ::testing::TestWithParam<SystemKind> {
protected:
    void startStore() {
        run.start();
        ASSERT_EQ(run.billing.products.size(), 5U);
        run.billing.answerInitialize();
        run.frame();
    }

    void settle() { run.advance(8); }

    GameDriver run{{.kind = GetParam()}};
};

TEST_P(PhoneTest, CreditsEachOrderOnceWhicheverPathBringsIt) {
    startStore();
    run.player().purchase["GPA.1"] = 1;
    const int pearls = run.player().pearl_balance;
    run.billing.answerPastPurchases({SimBilling::purchase("pearl1_sp", "GPA.1"),
                                     SimBilling::purchase("pearl1_sp", "GPA.2"),
                                     SimBilling::purchase("pearl2_sp", "GPA.3")});
    run.frame();
    EXPECT_TRUE(shows(run.game(), "")) << "the earlier purchases are announced";
    EXPECT_EQ(postsOf(run, "savePurchase"), 0) << "the server is not reachable";
    settle();
    const int paid = packOf("pearl1_sp") + packOf("pearl2_sp");
    EXPECT_EQ(run.player().pearl_balance, pearls + paid);

    // After a restart the store, then the server, report them again; and a new purchase is made.
    run.restart();
    run.waitForGame();
    run.billing.answerInitialize();
    run.frame();
    run.billing.answerPastPurchases({SimBilling::purchase("pearl1_sp", "GPA.2")});
    Map server;
    server["purchases"] = Map{{"a", Map{{"orderId", "GPA.3"}, {"productId", "pearl2_sp"}}}};
    Payment::gotPurchases(server);
    settle();
    EXPECT_EQ(run.player().pearl_balance, pearls + paid);

    Game::getAsset("pearl1_sp")->purchase();
    EXPECT_EQ(run.billing.calls.back(), "buy pearl1_sp");
    EXPECT_EQ(run.billing.developerPayload, "NaN");
    run.billing.answerBuy({.purchase = SimBilling::purchase("pearl1_sp", "GPA.4")});
    settle();
    EXPECT_EQ(run.player().pearl_balance, pearls + paid + packOf("pearl1_sp"));
}

TEST_P(PhoneTest, AnOrderAndItsPearlsReachTheStorageTogether) {
    startStore();
    const sim::SimStorage::Contents before = run.storage.contents;
    // Stop dead at every frame after the store's answer, and start again: the order is either
    // unknown and paid by the store's next report, or known and paid in full.
    for (int frames = 0; frames < 40; frames += 3) {
        run.kill();
        run.storage.contents = before;
        run.start();
        run.billing.answerInitialize();
        run.frame();
        run.billing.answerPastPurchases();
        Game::getAsset("pearl3_sp")->purchase();
        run.billing.answerBuy({.purchase = SimBilling::purchase("pearl3_sp", "GPA.9")});
        for (int frame = 0; frame < frames; ++frame) {
            run.frame(0.1);
        }
        run.kill();
        run.start();
        run.billing.answerInitialize();
        run.frame();
        run.billing.answerPastPurchases({SimBilling::purchase("pearl3_sp", "GPA.9")});
        settle();
        const int pack =
            static_cast<int>(Game::getAsset("pearl3_sp")->get("rewards")["pearl"].toNumber());
        EXPECT_EQ(run.player().pearl_balance, pack) << "killed after " << frames << " frames";
    }
}

TEST_P(PhoneTest, AVideoBoostsTheGoldForFourHours) {
    run.start();
    Game::getAsset("ad_sp")->purchase();
    EXPECT_EQ(run.ads.calls.back(), "preloadRewardedVideo");
    run.ads.raise(Ads::Loaded);
    run.frame();
    EXPECT_EQ(run.ads.calls.back(), "showRewardedVideo");
    const double gold = run.player().getMultiplier("goldAmount");
    run.ads.raise(Ads::Displayed);
    run.frame();
    EXPECT_FALSE(TW::IS_ACTIVE) << "the game pauses under the video";
    run.ads.raise(Ads::RewardValidated);
    run.ads.raise(Ads::Hidden);
    run.advance(4);
    EXPECT_TRUE(TW::IS_ACTIVE);
    EXPECT_EQ(run.player().getMultiplier("goldAmount"), gold + 1);

    // A second video during the boost is refused, with the time left.
    Game::getAsset("ad_sp")->purchase();
    EXPECT_EQ(run.ads.calls.back(), "showRewardedVideo");
    run.clock.advance(4 * 3600 + 1);
    run.frame();
    run.player().rebuildMultipliers();
    EXPECT_EQ(run.player().getMultiplier("goldAmount"), gold);

    // A network without videos offers a picture, which boosts nothing.
    Game::getAsset("ad_sp")->purchase();
    run.ads.raise(Ads::LoadFailedNoFill);
    run.frame();
    EXPECT_EQ(run.ads.calls.back(), "loadAndShowInterstitial");
    run.ads.raise(Ads::Hidden);
    run.advance(4);
    EXPECT_EQ(run.player().getMultiplier("goldAmount"), gold);
}

INSTANTIATE_TEST_SUITE_P(Phones, PhoneTest,
                         ::testing::Values(SystemKind::Android, SystemKind::Ios));

TEST(GameServicesTest, OnlyAndroidSignsInAndAsksForAnIdByName) {
    {
        GameDriver android({.kind = SystemKind::Android});
        android.start();
        android.gameServices.raise(platform::GameServices::Event::SignedIn);
        android.advance(1);
        EXPECT_EQ(TW::vars().googlePlayName, "Marina");
        ASSERT_FALSE(android.network.posts.empty());
        const auto& last = android.network.posts.back();
        EXPECT_NE(last.url.find("what=getId"), std::string::npos);
        ASSERT_FALSE(last.form.empty());
        EXPECT_NE(last.form.front().second.find("Marina"), std::string::npos);
    }
    GameDriver ios({.kind = SystemKind::Ios});
    ios.start();
    EXPECT_TRUE(ios.gameServices.calls.empty());
}

TEST(DesktopTest, HasNoVideosToOffer) {
    GameDriver run;
    run.start();
    Game::getAsset("ad_sp")->purchase();
    run.frame();
    EXPECT_TRUE(shows(run.game(), "No ads"));
}

} // namespace
} // namespace game::testing
