/*
 * Runs whole simulated games and reads back the HTTP posts that their network recorded, to check
 * which analytics hits go out, with which fields and how often. Posts are told apart by URL: those
 * to the collector become maps of form fields, which the helpers narrow down to one event category
 * or to the campaign fields, and the others are requests to the game server. The build settings go
 * in through the driver's constructor and the referrer is set before start(), so that the hits
 * sent during the start already carry them.
 */
#include "GameDriver.h"
#include "base/Url.h"
#include "game/model/GameObject.h"
#include "game/util/GA.h"
#include "game/util/Payment.h"

#include <gtest/gtest.h>

#include <regex>

namespace game::testing {
namespace {

using platform::SystemKind;
using sim::SimBilling;

// Serves both as the address the game is told to post to and as the mark by which a hit is
// recognised. The whole URL is compared, so a hit with its fields in a query string would not be
// counted.
constexpr const char* COLLECT = "http://127.0.0.1:9/collect";

// Fills in the pair of settings that a tracker needs. With either of them left at its default no
// hit goes out, as NoTrackerWithoutBothSettings checks.
BuildSettings withAnalytics() {
    BuildSettings settings;
    settings.analyticsUrl = COLLECT;
    settings.analyticsProperty = "UA-0-1";
    return settings;
}

/// One hit as it went out: its form fields by name.
using Hit = std::map<std::string, std::string>;

// Keeps the order of the recorded posts, so front() is the earliest hit and back() the latest. The
// list is built anew at each call: a hit sent later shows only when the function is called again.
std::vector<Hit> hitsOf(const GameDriver& run) {
    std::vector<Hit> hits;
    for (const platform::HttpPost& post : run.network.posts) {
        if (post.url == COLLECT) {
            hits.emplace_back(post.form.begin(), post.form.end());
        }
    }
    return hits;
}

std::vector<Hit> eventsOf(const GameDriver& run, const std::string& category) {
    std::vector<Hit> events;
    // The list from hitsOf() is a temporary that lives until the end of this statement, which is
    // long enough because the matches are copied out of it.
    std::ranges::copy_if(hitsOf(run), std::back_inserter(events), [&](const Hit& hit) {
        // The field is looked for first because at() throws when it is missing, and an item hit
        // has no category.
        return hit.contains("ec") && hit.at("ec") == category;
    });
    return events;
}

/// The fields of a hit that are not the protocol's own.
Hit campaignOf(const Hit& hit) {
    // A field that the hit lacks stays out of the result instead of turning up empty, so comparing
    // with an expected map also shows that no further campaign field was sent.
    Hit campaign;
    for (const char* field : {"cs", "cm", "ck", "cc", "cn"}) {
        if (hit.contains(field)) {
            campaign[field] = hit.at(field);
        }
    }
    return campaign;
}

/// Catches the target on the line with taps.
void catchOne(GameDriver& run) {
    // Read before the first tap, so the wait ends at the next catch, however many came before it.
    const double caught = run.player().number("fish_caught_total");
    // The condition itself taps, so the target is struck once per check. A failure here returns
    // from this helper only, and the calling test goes on.
    ASSERT_TRUE(run.advanceUntil(
        [&] {
            run.tapTarget();
            return run.player().number("fish_caught_total") > caught;
        },
        60));
}

TEST(AnalyticsTest, EveryHitCarriesTheProtocolFieldsAndAClientIdThatOutlivesRestarts) {
    GameDriver run({.kind = SystemKind::Android}, withAnalytics());
    // The term is percent-encoded, the content is empty and gclid is not a campaign field. The
    // hits must therefore carry the term decoded, as "fish & chips", and no cc field at all.
    run.attribution.referrer = "utm_source=harbour&utm_medium=flyer&utm_term=fish%20%26%20chips"
                               "&utm_content=&gclid=x1";
    run.start();
    catchOne(run);
    // Leaving and coming back gives the Stop and Start events that are expected below as the last
    // two of the Game category.
    run.deactivate();
    run.activate();
    run.frame();

    const std::vector<Hit> hits = hitsOf(run);
    ASSERT_FALSE(hits.empty());
    const std::string clientId = hits.front().at("cid");
    // The form of a random UUID in lower case: the third group starts with the version, 4, and the
    // fourth with 8, 9, a or b.
    EXPECT_TRUE(std::regex_match(
        clientId,
        std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << clientId;
    for (const Hit& hit : hits) {
        EXPECT_EQ(hit.at("v"), "1");
        EXPECT_EQ(hit.at("tid"), "UA-0-1");
        EXPECT_EQ(hit.at("cid"), clientId);
        EXPECT_EQ(hit.at("ds"), "web");
        EXPECT_EQ(hit.at("t"), "event");
        EXPECT_FALSE(hit.contains("gclid")) << "no field of the protocol";
        EXPECT_EQ(campaignOf(hit),
                  (Hit{{"cs", "harbour"}, {"cm", "flyer"}, {"ck", "fish & chips"}}));
    }
    const auto game = eventsOf(run, "Game");
    std::vector<std::string> actions;
    for (const Hit& hit : game) {
        actions.push_back(hit.at("ea"));
        EXPECT_FALSE(hit.contains("el")) << "an empty label is left out";
        EXPECT_EQ(hit.at("ev"), "0");
    }
    EXPECT_EQ(std::ranges::count(actions, "Loaded"), 1);
    // The parentheses matter: with braces this would be a vector of two iterators, not of the last
    // two actions. Only the tail is compared, so other Game events may come before it.
    EXPECT_EQ(std::vector(actions.end() - 2, actions.end()),
              (std::vector<std::string>{"Stop", "Start"}));
    const auto caught = eventsOf(run, "Caught");
    ASSERT_EQ(caught.size(), 1U);
    EXPECT_EQ(caught[0].at("ea"), "Fish");
    EXPECT_TRUE(caught[0].at("el").ends_with("_fi"));
    EXPECT_EQ(caught[0].at("ev"), "1");

    // The referrer also goes to the game server with every request, escaped.
    EXPECT_NE(run.network.posts.front().url.find(
                  "&ref=utm_source%3Dharbour%26utm_medium%3Dflyer%26utm_term%3Dfish%2520%2526"),
              std::string::npos)
        << run.network.posts.front().url;

    run.restart();
    run.waitForGame();
    EXPECT_EQ(hitsOf(run).back().at("cid"), clientId);
    // The item holds the bare id as text, with nothing wrapped around it.
    EXPECT_EQ(base::asText(run.storage.contents.items.at("_ga")), clientId);
}

// The attribution account and key are the build's settings, not written into the game.
TEST(AnalyticsTest, TheAttributionStartsWithTheBuildsAccountAndKey) {
    BuildSettings settings = withAnalytics();
    settings.attributionAccount = "harbour-office";
    settings.attributionKey = "k3y";
    GameDriver run({.kind = SystemKind::Android}, settings);
    run.start();
    // The whole list is compared, so a second initialisation or any other recorded call would fail
    // here.
    EXPECT_EQ(run.attribution.calls, std::vector<std::string>{"initialize"});
    EXPECT_EQ(run.attribution.account, "harbour-office");
    EXPECT_EQ(run.attribution.key, "k3y");
}

TEST(AnalyticsTest, OnlyTheCampaignFieldsThatTheReferrerHolds) {
    // The names map one to one: source to cs, term to ck, campaign to cn and content to cc. A part
    // that is missing from the referrer must be missing from the hit too.
    const std::pair<std::string, Hit> cases[] = {
        {"utm_source=shop&utm_term=net", {{"cs", "shop"}, {"ck", "net"}}},
        {"utm_campaign=spring&utm_content=banner", {{"cn", "spring"}, {"cc", "banner"}}},
        {"", {}},
    };
    for (const auto& [referrer, campaign] : cases) {
        GameDriver run({.kind = SystemKind::Ios}, withAnalytics());
        run.attribution.referrer = referrer;
        run.start();
        EXPECT_EQ(campaignOf(hitsOf(run).back()), campaign) << referrer;
        // With no referrer to go by, GA answers with a placeholder source. It is sent to the game
        // server but kept out of the hits, whose campaign was found empty just above.
        if (referrer.empty()) {
            EXPECT_EQ(GA::i().getReferrer(), "utm_source=N/A");
            const auto& posts = run.network.posts;
            EXPECT_TRUE(std::ranges::all_of(posts, [](const platform::HttpPost& post) {
                // Collector hits pass at once, so the check falls on the server requests alone. In
                // them the equals sign is escaped as %3D while the slash stays as it is.
                return post.url == COLLECT ||
                       post.url.find("&ref=utm_source%3DN/A&") != std::string::npos;
            }));
        }
    }

    // A desktop has no attribution: no referrer, no campaign, and the events all the same.
    GameDriver desktop({}, withAnalytics());
    desktop.start();
    ASSERT_FALSE(hitsOf(desktop).empty());
    EXPECT_EQ(campaignOf(hitsOf(desktop).back()), Hit());
    EXPECT_EQ(desktop.network.posts.front().url.find("&ref="), std::string::npos);
}

TEST(AnalyticsTest, TheBucketHoldsTwentyHitsAndGainsOneEveryHalfSecond) {
    GameDriver run({}, withAnalytics());
    run.start();
    // Sends 25 events without moving the clock, more than the bucket can hold, and returns how
    // many of them were really posted.
    const auto burst = [&run] {
        const std::size_t before = hitsOf(run).size();
        for (int event = 0; event < 25; ++event) {
            GA::i().trackEvent("Test", "Burst");
        }
        return hitsOf(run).size() - before;
    };
    // At one hit per half second, 60 seconds would earn 120, so a result of twenty shows the upper
    // limit at work.
    run.advance(60);
    EXPECT_EQ(burst(), 20U) << "never more than twenty, however long the pause";
    // Just short of two half seconds, and only whole ones count: 0.99 / 0.5 gives one hit.
    run.clock.advance(0.99);
    EXPECT_EQ(burst(), 1U);
    run.clock.advance(0.5);
    EXPECT_EQ(burst(), 1U) << "the half second counts from the last hit that went out";
    // This step tells the two ways of counting apart. The clock has moved 1.98 seconds since the
    // first burst, which would allow a third hit, but only 0.49 since the last hit that went out.
    run.clock.advance(0.49);
    EXPECT_EQ(burst(), 0U);
    // Now 0.49 + 1 = 1.49 seconds have passed since the last hit, which makes two whole half
    // seconds.
    run.clock.advance(1);
    EXPECT_EQ(burst(), 2U);
}

TEST(AnalyticsTest, NoTrackerWithoutBothSettings) {
    BuildSettings urlOnly;
    urlOnly.analyticsUrl = COLLECT;
    BuildSettings propertyOnly;
    propertyOnly.analyticsProperty = "UA-0-1";
    // One setting alone, the other alone, and neither.
    for (const BuildSettings& settings : {urlOnly, propertyOnly, BuildSettings()}) {
        GameDriver run({.kind = SystemKind::Android}, settings);
        run.start();
        catchOne(run);
        EXPECT_FALSE(GA::i().tracker);
        for (const platform::HttpPost& post : run.network.posts) {
            EXPECT_NE(post.url.find("/api/api.php?"), std::string::npos) << post.url;
        }
    }
}

TEST(AnalyticsTest, AnOrderFromTheStoreIsAnItemHitAndOneFromTheServerIsNot) {
    GameDriver run({.kind = SystemKind::Android}, withAnalytics());
    run.start();
    // The initialisation is answered before the past purchases, and a frame follows each answer so
    // that the game can act on it.
    run.billing.answerInitialize();
    run.frame();
    run.billing.answerPastPurchases({SimBilling::purchase("pearl2_sp", "GPA.7")});
    run.frame();
    Payment::gotPurchases(
        Map{{"purchases", Map{{"a", Map{{"orderId", "GPA.8"}, {"productId", "pearl3_sp"}}}}}});
    run.advance(1);

    std::vector<Hit> items;
    std::ranges::copy_if(hitsOf(run), std::back_inserter(items),
                         [](const Hit& hit) { return hit.at("t") == "item"; });
    // An item hit for GPA.8, the order handed straight to Payment, would make this two. Stopping
    // here also protects the access to items[0] below.
    ASSERT_EQ(items.size(), 1U);
    const GameObject& pack = *Game::getAsset("pearl2_sp");
    Hit expected{
        {"t", "item"},     {"ti", "GPA.7"},
        {"in", pack.name}, {"ip", base::numberText(pack.get("costs")["dollar"].toNumber())},
        {"iq", "1"},       {"ic", "pearl2_sp"}};
    // These fields are copied from the hit itself, so the comparison of whole maps can fail only
    // over the item's own fields or over an extra one, such as a category.
    for (const char* common : {"v", "tid", "cid", "ds", "cs"}) {
        if (items[0].contains(common)) {
            expected[common] = items[0].at(common);
        }
    }
    EXPECT_EQ(items[0], expected) << "no category, no currency";
}

} // namespace
} // namespace game::testing
