/*
 * Plays the store, the advertising network and the game services of a phone through simulated
 * ones, and checks the player's record, the toasts and the posts that result. A test mostly starts
 * a purchase on a catalogue asset, feeds in the simulated answer and then runs frames, since the
 * game needs time to react. The phone suites run once for Android and once for iOS, first with a
 * game server that cannot be reached and then with one that answers. The last tests cover signing
 * in and a desktop without either service.
 */
#include "GameDriver.h"
#include "base/Url.h"
#include "game/display/Ad.h"
#include "game/display/NiceText.h"
#include "game/model/GameObject.h"
#include "game/util/GooglePlayGameService.h"
#include "game/util/Payment.h"
#include "game/util/TWUtils.h"

#include <gtest/gtest.h>

#include <set>

namespace game::testing {
namespace {

using platform::SystemKind;
using Ads = platform::Ads::Event;
using sim::SimBilling;

/// Every text that the alert layer shows now: the toasts.
std::vector<std::string> toasts(Game& game) {
    // Looks at the direct children of the layer and skips those that are not a NiceText. A text
    // inside a group would not be found.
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
    // Read from the catalogue, so that the expectations follow the pack when its size changes.
    return static_cast<int>(Game::getAsset(id)->get("rewards")["pearl"].toNumber());
}

// An empty part is found in every text, so shows(game, "") asks whether there is a toast at all.
bool shows(Game& game, std::string_view part) {
    return std::ranges::any_of(toasts(game), [&](const std::string& text) {
        return text.find(part) != std::string::npos;
    });
}

int postsOf(const GameDriver& run, std::string_view what) {
    return static_cast<int>(std::ranges::count_if(run.network.posts, [&](const auto& post) {
        // The closing "&" ends the name, so that a longer request name with the same beginning is
        // not counted. The count runs from the start of the driver, which is why tests that post
        // repeatedly compare it with an earlier value.
        return post.url.find("what=" + std::string(what) + "&") != std::string::npos;
    }));
}

/// With a tracker, whose hits go to the same network as the game server's requests.
BuildSettings withAnalytics() {
    BuildSettings settings;
    settings.analyticsUrl = "http://127.0.0.1:9/collect";
    settings.analyticsProperty = "UA-0-1";
    return settings;
}

/// A phone whose store has started, and whose pickups have all arrived.
class PhoneTest : public ::testing::TestWithParam<SystemKind> {
protected:
    // The store's answer is handled in the frame that follows, so reports of purchases belong
    // after this call. A failed ASSERT leaves this helper but not the test that called it.
    void startStore() {
        run.start();
        ASSERT_EQ(run.billing.products.size(), 5U);
        run.billing.answerInitialize();
        run.frame();
    }

    // Pearls reach the balance over time, so a balance is read after this wait and not directly
    // after the store's answer.
    void settle() { run.advance(8); }

    // Each test gets its own fixture and with it a fresh game, built for the system that the suite
    // runs with at the moment.
    GameDriver run{{.kind = GetParam()}, withAnalytics()};
};

TEST_P(PhoneTest, CreditsEachOrderOnceWhicheverPathBringsIt) {
    startStore();
    // GPA.1 is already in the record and must not pay again. That leaves one pearl1_sp for GPA.2
    // and one pearl2_sp for GPA.3.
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
    // The restarted game has a new billing session, which must be answered before the store can
    // report anything.
    run.billing.answerInitialize();
    run.frame();
    run.billing.answerPastPurchases({SimBilling::purchase("pearl1_sp", "GPA.2")});
    Map server;
    // The server sends a map of records under "purchases". The order is known by its orderId, not
    // by the key "a". Both orders here were paid before the restart, so an unchanged balance shows
    // that the list of orders was stored.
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
    // A copy of the storage before any purchase. Each round puts it back, so that no round sees
    // the order of an earlier one.
    const sim::SimStorage::Contents before = run.storage.contents;
    // Stop dead at every frame after the store's answer, and start again: the order is either
    // unknown and paid by the store's next report, or known and paid in full.
    for (int frames = 0; frames < 40; frames += 3) {
        // The game is ended before the contents are replaced, because a game still running could
        // save over them.
        run.kill();
        run.storage.contents = before;
        run.start();
        run.billing.answerInitialize();
        run.frame();
        // An empty report: this store knows of no earlier purchase.
        run.billing.answerPastPurchases();
        Game::getAsset("pearl3_sp")->purchase();
        run.billing.answerBuy({.purchase = SimBilling::purchase("pearl3_sp", "GPA.9")});
        // The rounds run 0, 3, 6 and so on up to 39 frames of 0.1 s, so the kill falls between 0
        // and 3.9 s after the answer, before, during and after the pearls' arrival.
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
        // The balance begins at 0, so exactly one pack is right in every round. With 0 frames the
        // game has had no frame to handle the answer, and the second report may have to pay; later
        // the order may be known already and must not pay twice.
        EXPECT_EQ(run.player().pearl_balance, pack) << "killed after " << frames << " frames";
    }
}

TEST_P(PhoneTest, AVideoBoostsTheGoldForFourHours) {
    run.start();
    Game::getAsset("ad_sp")->purchase();
    // The purchase only asks for the video. It is shown once the network has reported it as
    // loaded.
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
    // A new request would have left "preloadRewardedVideo" as the last call, so the old entry
    // shows that nothing was asked for.
    EXPECT_EQ(run.ads.calls.back(), "showRewardedVideo");
    // One second more than the 14,400 s of the boost, on top of the seconds that have run since it
    // was granted.
    run.clock.advance(4 * 3600 + 1);
    run.frame();
    run.player().rebuildMultipliers();
    EXPECT_EQ(run.player().getMultiplier("goldAmount"), gold);

    // A network without videos offers a picture, which boosts nothing.
    Game::getAsset("ad_sp")->purchase();
    run.ads.raise(Ads::LoadFailedNoFill);
    run.frame();
    EXPECT_EQ(run.ads.calls.back(), "loadAndShowInterstitial");
    // The picture is hidden without a RewardValidated before it, so the gold factor stays as it
    // was.
    run.ads.raise(Ads::Hidden);
    run.advance(4);
    EXPECT_EQ(run.player().getMultiplier("goldAmount"), gold);
}

/// Every toast that is shown while the time passes, once each.
std::set<std::string> toastsDuring(GameDriver& run, double seconds) {
    // A toast stays for many frames, and the set keeps its text once. Two toasts with the same
    // words therefore count as one.
    std::set<std::string> seen;
    // Sixty frames make a second: 2.9 s are 174 frames. Rounding matters because the product can
    // fall just short of the whole number, and cutting it off would lose a frame.
    for (long frame = std::lround(seconds * 60); frame > 0; --frame) {
        run.frame();
        for (std::string& text : toasts(run.game())) {
            seen.insert(std::move(text));
        }
    }
    return seen;
}

// Counts different texts, not how often or how long they were shown.
std::size_t containing(const std::set<std::string>& texts, std::string_view part) {
    return std::ranges::count_if(
        texts, [&](const std::string& text) { return text.find(part) != std::string::npos; });
}

/// A phone whose game server answers every request with an empty object, and whose analytics
/// go to the same network.
class StoreTest : public PhoneTest {
protected:
    // Set up in the constructor, so that the server already answers while the game starts.
    StoreTest() {
        run.network.serve(
            [](const platform::HttpPost&) { return std::optional<std::string>("{}"); });
    }

    int pearls() const { return run.player().pearl_balance; }

    // An item hit is told from the other posts by the pair "t" and "item" anywhere in its form.
    // Requests to the game server are in the same list.
    int itemHits() const {
        return static_cast<int>(std::ranges::count_if(run.network.posts, [](const auto& post) {
            return std::ranges::find(post.form, std::pair<std::string, std::string>{"t", "item"}) !=
                   post.form.end();
        }));
    }
};

TEST_P(StoreTest, EachNewOrderFromTheStoreGoesToTheServerAndToAnalytics) {
    startStore();
    run.player().purchase["GPA.1"] = 1;
    const int before = pearls();
    run.billing.answerPastPurchases({SimBilling::purchase("pearl1_sp", "GPA.1"),
                                     SimBilling::purchase("pearl2_sp", "GPA.2"),
                                     SimBilling::purchase("pearl3_sp", "GPA.3")});
    // The toasts are collected while the 8 s run, because the announcements may have gone by the
    // end.
    const auto seen = toastsDuring(run, 8);
    EXPECT_EQ(pearls(), before + packOf("pearl2_sp") + packOf("pearl3_sp"));
    // Two of the three orders are new, and each leads to one toast, one post to the server and one
    // hit. The texts must differ between the packs, or the set would hold just one.
    EXPECT_EQ(containing(seen, "Creditting previous purchase of"), 2U);
    EXPECT_EQ(postsOf(run, "savePurchase"), 2);
    EXPECT_EQ(itemHits(), 2);
    // The first such post belongs to GPA.2, since GPA.1 was known and is not sent.
    const auto sent = std::ranges::find_if(run.network.posts, [](const auto& post) {
        return post.url.find("what=savePurchase&") != std::string::npos;
    });
    ASSERT_NE(sent, run.network.posts.end());
    EXPECT_NE(sent->form.front().second.find(R"("purchaseToken":"token-GPA.2")"), std::string::npos)
        << "the store's whole record";
}

TEST_P(StoreTest, EveryAnswerToAPurchase) {
    // `pearls` is the number of packs paid, 0 or 1, and also the number of new posts and of
    // "Received" toasts. `consumes` tells whether the pack is handed back to the store, which is
    // also when vars.payment is emptied.
    struct Case {
        const char* what;
        platform::Billing::Result result;
        int pearls;
        bool consumes;
    };
    using Message = platform::Billing::Message;
    // The order of the cases matters: the third reports GPA.10 again, which counts as known
    // because the first has paid it. An empty result, with neither message nor purchase, stands
    // for a cancelled one.
    const Case cases[] = {
        {"a purchase", {.purchase = SimBilling::purchase("pearl1_sp", "GPA.10")}, 1, false},
        {"owned already, with the record",
         {.message = Message::ItemAlreadyOwned,
          .purchase = SimBilling::purchase("pearl1_sp", "GPA.11")},
         1,
         true},
        {"owned already, the record known",
         {.message = Message::ItemAlreadyOwned,
          .purchase = SimBilling::purchase("pearl1_sp", "GPA.10")},
         0,
         true},
        {"owned already, without the record", {.message = Message::ItemAlreadyOwned}, 0, true},
        {"cancelled", {}, 0, false},
        {"not found", {.message = Message::ItemNotFound}, 0, false},
        {"refused", {.message = Message::Other}, 0, false},
    };
    startStore();
    run.billing.answerPastPurchases();
    for (const Case& given : cases) {
        const int before = pearls();
        const int posts = postsOf(run, "savePurchase");
        Game::getAsset("pearl1_sp")->purchase();
        // This also shows that the answer to the case before, whatever it was, does not keep the
        // next purchase from reaching the store.
        ASSERT_EQ(run.billing.calls.back(), "buy pearl1_sp") << given.what;
        run.billing.answerBuy(given.result);
        const auto seen = toastsDuring(run, 8);
        EXPECT_EQ(pearls(), before + given.pearls * packOf("pearl1_sp")) << given.what;
        EXPECT_EQ(postsOf(run, "savePurchase"), posts + given.pearls) << given.what;
        EXPECT_EQ(containing(seen, "Received"), static_cast<std::size_t>(given.pearls))
            << given.what;
        // Without a consume the last call is still the "buy" from above. Both checks must come
        // before the next purchase, which changes the list of calls.
        EXPECT_EQ(run.billing.calls.back() == "consume pearl1_sp", given.consumes) << given.what;
        EXPECT_EQ(run.game().vars.payment.empty(), given.consumes) << given.what;
    }
}

TEST_P(StoreTest, AnOrderOfAnUnknownPackIsRecordedAndPaysNothing) {
    startStore();
    const int before = pearls();
    // The catalogue has no pearl9_sp. Its orders still enter the record, so they count as known
    // from then on, but they add no pearls.
    run.billing.answerPastPurchases({SimBilling::purchase("pearl9_sp", "GPA.20")});
    Payment::gotPurchases(
        Map{{"purchases", Map{{"a", Map{{"orderId", "GPA.21"}, {"productId", "pearl9_sp"}}},
                              {"b", Map{{"orderId", "GPA.22"}, {"productId", "pearl2_sp"}}}}}});
    run.advance(8);
    EXPECT_EQ(pearls(), before + packOf("pearl2_sp"));
    for (const char* order : {"GPA.20", "GPA.21", "GPA.22"}) {
        EXPECT_TRUE(run.player().purchase.contains(order)) << order;
    }
    EXPECT_EQ(postsOf(run, "savePurchase"), 1) << "from the store only";
    // Neither an unknown pack nor an order that came from the server leads to an item hit,
    // although GPA.22 is paid.
    EXPECT_EQ(itemHits(), 0);
    // The server's orders are each told of to the operator, with the pack and its price.
    std::vector<std::string> notices;
    for (const auto& post : run.network.posts) {
        // The searched text is 13 characters long, so the notice begins at `at + 13` and runs to
        // the next "&". If no "&" follows, the length becomes huge and substr() takes the rest of
        // the address.
        if (const auto at = post.url.find("what=e&what2="); at != std::string::npos) {
            notices.push_back(base::unescapeText(
                post.url.substr(at + 13, post.url.find('&', at + 13) - at - 13)));
        }
    }
    // Stops here if the number is wrong, because the lines below read both entries. They come in
    // the order of the server's map, "a" before "b".
    ASSERT_EQ(notices.size(), 2U);
    EXPECT_TRUE(notices[0].starts_with(
        "gotPurchases(), player: NaN level: 1 not credited for: pearl9_sp $"));
    // Beginning and end are checked apart, which leaves the price of the unknown pack open. The
    // known pack below is checked with its catalogue price.
    EXPECT_TRUE(notices[0].ends_with(" order: GPA.21")) << notices[0];
    EXPECT_TRUE(notices[1].starts_with(
        "gotPurchases(), player: NaN level: 1 not credited for: pearl2_sp $" +
        Game::getAsset("pearl2_sp")->get("costs")["dollar"].toText() + " order: GPA.22"))
        << notices[1];
}

TEST_P(StoreTest, ABillingThatDidNotStartSellsNothing) {
    run.start();
    run.billing.answerInitialize(0);
    run.frame();
    Game::getAsset("pearl1_sp")->purchase();
    run.advance(1);
    // The whole list is compared: after the failed start no "buy" may follow the "initialize".
    EXPECT_EQ(run.billing.calls, (std::vector<std::string>{"initialize"}));
    EXPECT_EQ(pearls(), 0);
}

/// What the advertising network may report once a video has been asked for.
TEST_P(PhoneTest, EveryReportOfTheAdvertisingNetwork) {
    // `toast` is a text that must appear once, or null where none is expected. `call` is the last
    // request that the advertising network must have received.
    struct Case {
        std::vector<Ads> events;
        const char* toast;
        const char* call;
    };
    // A general failure leaves it at the preload, a lack of videos leads on to a picture, and a
    // loaded video is shown. None of the endings here validates the reward, so none may grant the
    // boost.
    const Case cases[] = {
        {{Ads::LoadFailed}, "Other failure, most likely network", "preloadRewardedVideo"},
        {{Ads::LoadFailedNoFill}, "No ads are currently available", "loadAndShowInterstitial"},
        {{Ads::Loaded, Ads::Displayed, Ads::RewardOverQuota, Ads::Hidden},
         "Over the daily user quota.",
         "showRewardedVideo"},
        {{Ads::Loaded, Ads::Displayed, Ads::RewardRejected, Ads::Hidden},
         "Reward rejected from ad provider.",
         "showRewardedVideo"},
        {{Ads::Loaded, Ads::VideoBegan, Ads::Clicked, Ads::VideoEnded, Ads::RewardDeclined,
          Ads::RewardFailed, Ads::Hidden},
         nullptr,
         "showRewardedVideo"},
    };
    run.start();
    for (const Case& given : cases) {
        Game::getAsset("ad_sp")->purchase();
        EXPECT_TRUE(shows(run.game(), "Loading Ad..."));
        // A frame after each event lets the game handle them one by one. The cases share one game,
        // so each also shows that the ending before it does not block a new try.
        for (const Ads event : given.events) {
            run.ads.raise(event);
            run.frame();
        }
        const auto seen = toastsDuring(run, 5);
        EXPECT_EQ(run.ads.calls.back(), given.call);
        if (given.toast != nullptr) {
            EXPECT_EQ(containing(seen, given.toast), 1U) << given.toast;
        }
        EXPECT_EQ(containing(seen, "Received 100% Gold Boost"), 0U);
        EXPECT_FALSE(run.player().goldBoostTimeLeft().has_value());
        // Displayed pauses the game, and the Hidden at the end of those cases has to wake it
        // again.
        EXPECT_TRUE(TW::IS_ACTIVE);
    }
    EXPECT_EQ(run.ads.options.userName, "-1");
    EXPECT_TRUE(run.ads.options.verboseLogging);
}

TEST_P(PhoneTest, ABoostRunsForFourHoursToTheSecondAndIsGrantedOncePerVideo) {
    run.start();
    Game::getAsset("ad_sp")->purchase();
    run.ads.raise(Ads::Loaded);
    run.ads.raise(Ads::Displayed);
    run.frame();
    // The time of showing and the time of the grant are separate fields: this one is set when the
    // video appears, before any reward is validated.
    const double displayedAt = run.player().number("ad_last");
    EXPECT_GT(displayedAt, 0);
    run.ads.raise(Ads::RewardValidated);
    run.ads.raise(Ads::Hidden);
    run.frame();
    const double grantedAt = run.player().number("ad_gold_boost");
    EXPECT_GT(grantedAt, 0);
    // The grant is written at once, but its toast comes about 3 s later: not in the first 2.9 s,
    // then within the next 0.5 s.
    EXPECT_EQ(containing(toastsDuring(run, 2.9), "Received 100% Gold Boost"), 0U);
    EXPECT_EQ(containing(toastsDuring(run, 0.5), "Received 100% Gold Boost"), 1U);
    // No new validation precedes this one, so the stored time must not move.
    run.ads.raise(Ads::Hidden);
    run.advance(4);
    EXPECT_EQ(run.player().number("ad_gold_boost"), grantedAt) << "a second hide grants nothing";

    // During the boost, the time left is shown and nothing else is asked for.
    const std::size_t calls = run.ads.calls.size();
    Game::getAsset("ad_sp")->purchase();
    // About 7.4 s have run since the grant, 2.9 + 0.5 + 4, which leaves some 52 s beside the 3
    // hours and 59 minutes. The text ends at the tens digit, so that a second more or less does
    // not matter.
    EXPECT_TRUE(shows(run.game(), "100% Gold Boost ends in:\n3 hrs 59 mins 5"))
        << ::testing::PrintToString(toasts(run.game()));
    EXPECT_FALSE(shows(run.game(), "Loading Ad..."));
    EXPECT_EQ(run.ads.calls.size(), calls);

    // The limit itself still belongs to the boost: 14,400 s after the grant it runs, 14,401 s
    // after it is over. The clock takes milliseconds, while the stored time is in seconds.
    run.clock.setNowMs((grantedAt + 4 * 3600) * 1000);
    EXPECT_TRUE(run.player().goldBoostTimeLeft().has_value());
    run.clock.setNowMs((grantedAt + 4 * 3600 + 1) * 1000);
    EXPECT_FALSE(run.player().goldBoostTimeLeft().has_value());
}

TEST_P(PhoneTest, PlayersThreeAndMinusOneMayWatchAgainDuringABoost) {
    run.start();
    // The boost began a minute ago for each of the three ids, so each is shown the time left. For
    // 4 it ends there, while 3 and -1 also get a new video.
    for (const double id : {3.0, -1.0, 4.0}) {
        run.player().id = id;
        const double boostedAt = TWUtils::time() - 60;
        run.player().attached["ad_gold_boost"] = boostedAt;
        Game::getAsset("ad_sp")->purchase();
        EXPECT_TRUE(shows(run.game(), "100% Gold Boost ends in:")) << id;
        if (id == 4) {
            EXPECT_FALSE(shows(run.game(), "Loading Ad..."));
            run.advance(5);
            continue;
        }
        EXPECT_TRUE(shows(run.game(), "Loading Ad...")) << id;
        run.ads.raise(Ads::Loaded);
        run.ads.raise(Ads::Displayed);
        run.ads.raise(Ads::RewardValidated);
        run.ads.raise(Ads::Hidden);
        run.advance(1);
        // The reward was granted just before the second that has passed, so the stored time is now
        // less 1 and no longer less 60 and more.
        EXPECT_EQ(run.player().number("ad_gold_boost"), TWUtils::time() - 1)
            << id << ": the four hours start anew";
        // The toasts must be gone before the next id, since shows() finds whatever is on the
        // layer: an old "Loading Ad..." would fail the check for 4.
        run.advance(5);
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, PhoneTest,
                         ::testing::Values(SystemKind::Android, SystemKind::Ios));
// The derived suite needs its own list of systems. The one above does not cover it.
INSTANTIATE_TEST_SUITE_P(Phones, StoreTest,
                         ::testing::Values(SystemKind::Android, SystemKind::Ios));

TEST(GameServicesTest, OnlyAndroidSignsInAndAsksForAnIdByName) {
    {
        // The inner block ends this game before the iOS one is made. TW::vars() is reached without
        // naming a game, so two at once would be hard to tell apart.
        GameDriver android({.kind = SystemKind::Android});
        android.start();
        android.gameServices.raise(platform::GameServices::Event::SignedIn);
        android.advance(1);
        EXPECT_EQ(TW::vars().googlePlayName, "Marina");
        ASSERT_FALSE(android.network.posts.empty());
        // The request for an id must be the latest post, with the player's name in its first
        // field.
        const auto& last = android.network.posts.back();
        EXPECT_NE(last.url.find("what=getId"), std::string::npos);
        ASSERT_FALSE(last.form.empty());
        EXPECT_NE(last.form.front().second.find("Marina"), std::string::npos);
    }
    GameDriver ios({.kind = SystemKind::Ios});
    ios.start();
    EXPECT_TRUE(ios.gameServices.calls.empty());
}

TEST(GameServicesTest, AKnownPlayerOrOneWhoseStartIsUnderWayAsksForNoId) {
    GameDriver android({.kind = SystemKind::Android});
    android.start();
    EXPECT_EQ(android.gameServices.options,
              (platform::GameServices::Options{.savedGames = false,
                                               .turnBasedMultiplayer = false,
                                               .signInAtStart = true,
                                               .maxSignInAttempts = 3,
                                               .popups = true}));
    // The start may already have asked for an id. Those posts are subtracted, so that only the
    // ones caused by the events below count.
    const int atStart = postsOf(android, "getId");
    const auto getIds = [&android, atStart] { return postsOf(android, "getId") - atStart; };
    android.player().id = 12;
    android.gameServices.raise(platform::GameServices::Event::SignedIn);
    android.advance(1);
    EXPECT_EQ(TW::vars().googlePlayName, "Marina");
    EXPECT_EQ(getIds(), 0);

    // The id is unknown again, so what holds the request back now is net_onLoad, the mark of a
    // start under way.
    android.player().id = std::numeric_limits<double>::quiet_NaN();
    android.game().vars.net_onLoad = true;
    android.gameServices.raise(platform::GameServices::Event::SignedIn);
    android.advance(1);
    EXPECT_EQ(getIds(), 0);

    for (const auto event :
         {platform::GameServices::Event::SignInFailed, platform::GameServices::Event::SignedOut,
          platform::GameServices::Event::DataLoaded}) {
        // With the id unknown and no start under way, nothing but the kind of event is left to
        // prevent the request: these three are not a sign-in.
        android.game().vars.net_onLoad = false;
        android.gameServices.raise(event);
        android.advance(1);
        EXPECT_EQ(getIds(), 0);
    }

    GooglePlayGameService::i().completedAchievement("CgkI_fisher", 7);
    GooglePlayGameService::i().showAchievements();
    EXPECT_EQ(android.gameServices.steps.at("CgkI_fisher"), 7);
    EXPECT_EQ(android.gameServices.calls.back(), "showAchievements");
}

TEST(DesktopTest, HasNoVideosAndNoStore) {
    // The default driver is a desktop. The video is refused before any loading begins, and the
    // pack neither pays pearls nor leaves an order in the record.
    GameDriver run;
    run.start();
    Game::getAsset("ad_sp")->purchase();
    run.frame();
    EXPECT_TRUE(shows(run.game(), "No ads are currently available for this device and location."));
    EXPECT_FALSE(shows(run.game(), "Loading Ad..."));

    Game::getAsset("pearl1_sp")->purchase();
    run.advance(8);
    EXPECT_EQ(run.player().pearl_balance, 0);
    EXPECT_TRUE(run.player().purchase.empty());
}

} // namespace
} // namespace game::testing
