/*
 * Runs the game against a scripted server, storage and clock, and checks what a player's record
 * sends, takes in and saves. A test fills replies or failing, starts the game through run, moves
 * time on, and then reads the posts with sent and the saved record with stored. Killing and
 * starting run again plays a later session on the same storage, so what a test leaves there
 * carries over. Most waits are checked just before and just at their limit, which is why the order
 * of clock steps and saves matters.
 */
#include "GameDriver.h"
#include "base/Amf3.h"
#include "base/Base64.h"
#include "base/Json.h"
#include "base/Url.h"
#include "game/display/Btn.h"
#include "game/display/NiceText.h"
#include "game/model/PlayerBackups.h"
#include "game/util/TWUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace game::testing {
namespace {

using platform::SystemKind;

/// A request as it went out: its operation, detail and body.
struct Sent {
    std::string what;
    std::string what2;
    Value body;
};

/// A phone whose game server answers each operation with the reply that the test gives for it,
/// "{}" by default.
class PlayerSyncTest : public ::testing::Test {
protected:
    explicit PlayerSyncTest(SystemKind kind = SystemKind::Android,
                            const BuildSettings& settings = {})
        : run({.kind = kind}, settings) {
        // The handler looks into failing and replies at each request, so a test can change the
        // answers between two requests. An operation listed in both fails, because failing is
        // asked first.
        run.network.serve([this](const platform::HttpPost& post) -> std::optional<std::string> {
            const std::string what = sentOf(post).what;
            if (failing.contains(what)) {
                return std::nullopt;
            }
            const auto found = replies.find(what);
            return found != replies.end() ? found->second : "{}";
        });
    }

    static Sent sentOf(const platform::HttpPost& post) {
        Sent sent;
        sent.what = std::string(queryField(post.url, "what"));
        // The detail is free text and arrives escaped, unlike the operation, which is compared as
        // it stands.
        sent.what2 = base::unescapeText(queryField(post.url, "what2"));
        for (const auto& [name, value] : post.form) {
            if (name == "json") {
                // A body that does not parse becomes a null value, so the test fails at its own
                // check of the body.
                sent.body = base::parseJson(value).value_or(Value());
            }
        }
        return sent;
    }

    /// As it stands in the address, still escaped.
    static std::string_view queryField(std::string_view url, std::string_view name) {
        // The separator and the equals sign belong to the key, so a search for "what" cannot stop
        // at "what2". In "?what=e&what2=Hi" the first search finds no "&what=", and the second
        // finds "?what=" at the start. Both keys are equally long, so key.size() fits either
        // match.
        const std::string key = "&" + std::string(name) + "=";
        std::size_t at = url.find(key);
        if (at == std::string_view::npos) {
            at = url.find("?" + std::string(name) + "=");
        }
        if (at == std::string_view::npos) {
            return {};
        }
        const std::size_t start = at + key.size();
        // For the last field no '&' follows and find returns npos; npos - start is still longer
        // than the rest, so substr runs to the end.
        return url.substr(start, url.find('&', start) - start);
    }

    // The posts are decoded anew on each call and stay in the order they went out, so back() is
    // the latest. Clearing run.network.posts resets the counts taken from here.
    std::vector<Sent> sent(std::string_view what) const {
        std::vector<Sent> found;
        for (const platform::HttpPost& post : run.network.posts) {
            if (Sent one = sentOf(post); one.what == what) {
                found.push_back(std::move(one));
            }
        }
        return found;
    }

    /// The record in the storage.
    Map stored() const {
        // at throws while nothing is stored under this key, so this is for use after a first save.
        return base::decodeAmf3(run.storage.contents.items.at(TW::PLAYER_NS)).entries();
    }

    bool shows(std::string_view part) const {
        // Looks at the direct children of the alert layer alone, and a part of the text is enough
        // to match.
        return std::ranges::any_of(run.game().alertLayer->children(), [&](const auto& child) {
            const auto* text = dynamic_cast<const NiceText*>(child.get());
            return text != nullptr && text->getText().find(part) != std::string::npos;
        });
    }

    /// Starts a player who already has the id.
    void startWithId(double id) {
        // This reply stays in place after the helper returns, so a later start in the same test
        // gets the id again unless the test replaces it.
        replies["onLoad"] = base::toJson(Map{{"gotId", Map{{"user", Map{{"id", id}}}}}});
        run.start();
        // Until the reply is handled the id is NaN and equals nothing, so the wait cannot end
        // early. A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(run.advanceUntil([&] { return run.player().id == id; }));
    }

    std::map<std::string, std::string> replies;
    /// These fail, as a refused connection or an error status does.
    std::set<std::string> failing;
    // Declared last, so it is destroyed first, while the maps its network handler reads still
    // exist.
    GameDriver run;
};

TEST_F(PlayerSyncTest, ANewPlayerIsSentWithItsAddressesAndKeepsTheIdItIsGivenAtOnce) {
    // With a Wi-Fi adapter present, the Bluetooth address must be left out of the request.
    run.network.adapters = {{"Bluetooth", "11:22:33:44:55:66"}, {"Wi-Fi", "0A:1B:2C:3D:4E:5F"}};
    replies["onLoad"] = R"({"gotId":{"user":{"id":123}}})";
    const int writes = run.storage.writeCount;
    run.start();
    const std::vector<Sent> loads = sent("onLoad");
    ASSERT_EQ(loads.size(), 1U);
    EXPECT_EQ(loads[0].body["macs"], Value(List{"0A:1B:2C:3D:4E:5F"}));
    // Without an id the request carries -1, although the record itself holds NaN.
    EXPECT_EQ(loads[0].body["id"], Value(-1));
    EXPECT_EQ(loads[0].body["user"]["level"], Value(1));
    EXPECT_TRUE(loads[0].body["user"]["data"]["Skill"]["0_sk"]);
    EXPECT_EQ(run.player().id, 123);
    EXPECT_EQ(stored().get("id"), Value(123)) << "saved at once";
    EXPECT_GT(run.storage.writeCount, writes);

    // A "loading" carries nothing of the record.
    ASSERT_EQ(sent("loading").size(), 1U);
    EXPECT_EQ(sent("loading")[0].body, Value(Map()));
}

TEST_F(PlayerSyncTest, AReturningPlayersStartSendsTheRecordFirstAndKeepsAllOfItsSteps) {
    startWithId(50);
    Player& player = run.player();
    player.data["Hero"]["pip_he"] = GameObject({{"id", "pip_he"}, {"level", 10}});
    // Stamped with the present time, so that an update falls due during the 700 seconds away: the
    // wait between two is 600.
    player.attached["last_update"] = TWUtils::time();
    // These three lines leave work for the next start: a referrer that counts as none, no device
    // details and a day long past. The checks on the saved record show that each was done.
    player.attached["ref"] = Map{{"utm_source", "N/A"}};
    player.device = Map();
    player.last_day_seen = 0;
    ASSERT_TRUE(player.saveUser(true));
    run.kill();
    run.clock.advance(700);
    // Drops the first session's requests, so that order holds the second start alone.
    run.network.posts.clear();
    replies["onLoad"] = "{}";
    run.attribution.referrer = "utm_source=shop";
    run.start();

    std::vector<std::string> order;
    for (const platform::HttpPost& post : run.network.posts) {
        order.push_back(sentOf(post).what);
    }
    // The results are positions in one vector and compare as such. An operation that never went
    // out gives end(), which counts as later than all others, so only onLoad has to be present.
    const auto first = [&](const char* what) { return std::ranges::find(order, what); };
    ASSERT_NE(first("onLoad"), order.end());
    EXPECT_LT(first("onLoad"), first("update")) << ::testing::PrintToString(order);
    EXPECT_LT(first("onLoad"), first("getId")) << ::testing::PrintToString(order);

    const Map saved = stored();
    EXPECT_EQ(saved.get("passive_stats")["secs"], Value(700)) << "the whole time away";
    EXPECT_EQ(saved.get("last_day_seen"), Value(TWUtils::getDayStart()));
    EXPECT_TRUE(saved.get("device")["brand"]);
    EXPECT_EQ(saved.get("ref"), Value(Map{{"utm_source", "shop"}}));
}

TEST_F(PlayerSyncTest, ThePartsOfTheStartReplyMayComeAsJsonText) {
    // Each part is encoded twice: its JSON text becomes a string inside the outer JSON.
    const auto asText = [](const Map& part) { return Value(base::toJson(part)); };
    Map reply;
    reply["gotUpdate"] = asText({{"user", Map{{"level", 7}}}});
    reply["gotPurchases"] =
        asText({{"purchases", Map{{"a", Map{{"orderId", "GPA.7"}, {"productId", "pearl2_sp"}}}}}});
    reply["gotId"] = asText({{"user", Map{{"id", 321}}}});
    reply["gotNews"] = asText({{"news", "Spring tides"}});
    replies["onLoad"] = base::toJson(reply);
    run.start();
    EXPECT_EQ(run.player().id, 321);
    EXPECT_EQ(run.player().level, 7);
    // The purchase is filed under its order id, not under the "a" it had in the reply.
    EXPECT_TRUE(run.player().purchase.contains("GPA.7"));
    EXPECT_EQ(run.game().vars.news_object["news"], Value("Spring tides"));
}

TEST_F(PlayerSyncTest, TheAddressesAreThoseOfTheUsualAdaptersWhenThereAreAny) {
    run.start();
    using Adapters = std::vector<platform::NetworkInterface>;
    // In the first case the usual adapters push out Bluetooth. In the second the Wi-Fi entry has
    // an address that is discarded, so no usual adapter is left and the others are taken, without
    // the one whose address is empty. The third shows that a discarded address is not used even
    // when it is the only one.
    const std::pair<Adapters, List> cases[] = {
        {{{"Wi-Fi", "A"}, {"Bluetooth", "B"}, {"Ethernet 2", "C"}, {"Mobile data", "D"}},
         {"A", "C", "D"}},
        {{{"WIFI", "02:00:00:00:00:00"}, {"Bluetooth", "B"}, {"vpn", "E"}, {"usb", ""}},
         {"B", "E"}},
        {{{"wlan0", "02:00:00:00:00:00"}}, {}},
        {{}, {}},
    };
    for (const auto& [adapters, macs] : cases) {
        run.network.adapters = adapters;
        EXPECT_EQ(Player::getMacs(), macs);
    }
    // The adapters are still empty from the last case, so the name stands in as the only entry.
    TW::vars().googlePlayName = "Marina";
    EXPECT_EQ(Player::getMacs(), List{"Marina"});
}

TEST_F(PlayerSyncTest, AGetIdReplyWithoutAnIdLeavesTheRecordWithout) {
    replies["getId"] = R"({"user":{"level":3,"nickname":"Gull"}})";
    run.start();
    run.player().getId();
    run.advance(1);
    EXPECT_TRUE(std::isnan(run.player().id));
    EXPECT_EQ(run.player().level, 3);
    EXPECT_EQ(run.player().attached.get("nickname"), Value("Gull"));
    // The flag must drop even when the reply brought no id, since the player still needs to ask
    // again.
    EXPECT_FALSE(run.game().vars.net_gettingId);
}

TEST_F(PlayerSyncTest, ARequestThatFailsLetsTheNextOneGoOut) {
    failing = {"onLoad", "getId"};
    run.start();
    run.player().getId();
    run.advance(1);
    EXPECT_EQ(sent("getId").size(), 1U);
    // The assignment replaces the whole set, so getId is answered from here on while update begins
    // to fail.
    failing = {"update"};
    replies["getId"] = R"({"user":{"id":60}})";
    run.player().getId();
    run.advance(1);
    ASSERT_EQ(run.player().id, 60);

    run.player().saveUser(true);
    run.advance(1);
    // Gets past the ten-minute wait, so that only a request still counted as under way could hold
    // back the second update.
    run.clock.advance(600);
    run.player().saveUser(true);
    EXPECT_EQ(sent("update").size(), 2U);
}

TEST_F(PlayerSyncTest, TheRecordGoesUpAtMostEveryTenMinutes) {
    startWithId(50);
    const auto updates = [this] { return sent("update").size(); };
    ASSERT_TRUE(run.player().saveUser(true));
    EXPECT_EQ(updates(), 1U);
    EXPECT_EQ(sent("update")[0].body["id"], Value(50));
    EXPECT_EQ(sent("update")[0].body["tap_total"], Value(0)) << "the whole record";
    // The limit is inclusive: 599 seconds after an update nothing goes out, and at 600 the next
    // one does.
    run.clock.advance(599);
    run.player().saveUser(true);
    EXPECT_EQ(updates(), 1U);
    run.clock.advance(1);
    run.player().saveUser(true);
    EXPECT_EQ(updates(), 2U);

    // While the start's request is out, the chance passes and the next comes ten minutes later.
    run.frame();
    // Pretends that the start's request is still out. The save at 600 seconds then sends nothing
    // yet restarts the wait, so a save 599 seconds later is still too early.
    run.game().vars.net_onLoad = true;
    run.clock.advance(600);
    run.player().saveUser(true);
    run.game().vars.net_onLoad = false;
    run.clock.advance(599);
    run.player().saveUser(true);
    EXPECT_EQ(updates(), 2U);
    run.clock.advance(1);
    run.player().saveUser(true);
    EXPECT_EQ(updates(), 3U);
}

TEST_F(PlayerSyncTest, GiftsRainDownAndOtherFieldsAreTakenAtOnce) {
    // The first save of a player with an id sends the record.
    replies["update"] = R"({"user":{"gold":5000,"pearl":7,"level":40}})";
    startWithId(50);
    // The level is taken as soon as the reply is handled, which makes it the sign that the gifts
    // have arrived too.
    ASSERT_TRUE(run.advanceUntil([&] { return run.player().level == 40; }));
    EXPECT_EQ(run.player().attached.get("on_update_clear"), Value(1));
    // Either message will do, since both need not be on the screen at this moment; the notices
    // below prove that there were two.
    EXPECT_TRUE(shows("Recieved 5K gold from Admin.") || shows("Recieved 7 pearls from Admin."));
    // Gifts are credited as their coins land, so the balance lags behind the message.
    EXPECT_EQ(run.player().gold_balance, 0) << "the coins are still falling";
    run.advance(10);
    EXPECT_EQ(run.player().gold_balance, 5000);
    EXPECT_EQ(run.player().pearl_balance, 7);
    std::vector<std::string> notices;
    for (const Sent& notice : sent("e")) {
        notices.push_back(notice.what2);
    }
    EXPECT_EQ(notices, (std::vector<std::string>{"Recieved 5K gold from Admin.",
                                                 "Recieved 7 pearls from Admin."}));
}

TEST_F(PlayerSyncTest, AnIdOfOneIsNoIdExceptOnWindows) {
    // Both passes save an id of 1 and start again. On Android the next start treats it as no id,
    // asks with -1 and sends a notice; on Windows it is used as it is.
    for (const bool windows : {false, true}) {
        run.system.name = windows ? "Windows 10" : "Android 14";
        run.start();
        run.player().id = 1;
        run.player().saveUser(true);
        run.kill();
        run.network.posts.clear();
        run.start();
        ASSERT_EQ(sent("onLoad").size(), 1U);
        EXPECT_EQ(sent("onLoad")[0].body["id"], Value(windows ? 1 : -1));
        const auto notices = sent("e");
        EXPECT_EQ(notices.size(), windows ? 0U : 1U);
        if (!windows) {
            EXPECT_EQ(notices[0].what2, "Player id cannot be ==1 OS=Android 14 google play name=");
            EXPECT_TRUE(notices[0].body["macs"].list() != nullptr);
            run.clock.advance(700);
            // 700 seconds is past the update wait, so it is the lack of an id that keeps the
            // record from going up.
            run.player().saveUser(true);
            EXPECT_TRUE(sent("update").empty());
        }
        run.kill();
        // The second pass must begin with a new player and not with the one saved by the first.
        run.storage.contents.items.clear();
    }
}

TEST_F(PlayerSyncTest, ABackupGoesUpAfterTenTapsAndHalfAMinuteInTheFront) {
    startWithId(50);
    const auto backups = [this] { return sent("backup").size(); };
    // One tap short, with the time condition already met at 31 seconds, so the taps alone decide.
    run.player().tap_total = 9;
    run.clock.advance(31);
    run.player().saveUser(true);
    EXPECT_EQ(backups(), 0U);

    run.player().tap_total = 10;
    // Coming back to the front starts the half minute afresh. The test pins its end between 29 and
    // 31 seconds.
    run.deactivate();
    run.activate();
    run.clock.advance(29);
    run.player().saveUser(true);
    EXPECT_EQ(backups(), 0U) << "too soon after coming back";
    run.clock.advance(2);
    const int writes = run.storage.writeCount;
    run.player().saveUser(true);
    ASSERT_EQ(backups(), 1U);
    // The backup is the AMF3 record wrapped in Base64, so the record's own decoder can read it
    // back.
    const auto bytes = base::decodeBase64(sent("backup")[0].body["backup"].toText());
    ASSERT_TRUE(bytes);
    const auto record = PlayerRecord::decode(*bytes);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->tap_total, 10);
    // The copy is made before last_backup is set, while the running player carries the new stamp
    // and is written to the storage with it.
    EXPECT_FALSE(record->attached.contains("last_backup")) << "as it was before this backup";
    EXPECT_EQ(sent("backup")[0].body["id"], Value(50));
    EXPECT_EQ(run.player().number("last_backup"), TWUtils::time());
    EXPECT_GT(run.storage.writeCount, writes);

    // The next backup needs a full hour: 3599 seconds are too few and 3600 are enough.
    run.clock.advance(3599);
    run.player().saveUser(true);
    EXPECT_EQ(backups(), 1U);
    run.clock.advance(1);
    run.player().saveUser(true);
    EXPECT_EQ(backups(), 2U);
}

TEST_F(PlayerSyncTest, EveryBackupThatDecodesGetsAButtonAndTheFourthTapRestoresIt) {
    startWithId(50);
    PlayerRecord older;
    older.level = 7;
    older.gold_balance = 12'345;
    older.pearl_balance = 4;
    const std::string good = base::encodeBase64(older.encode());
    // Backups 9 and 6 are good. Number 8 is not Base64, and number 7 decodes to a map that lacks
    // the type name of a player, so two buttons remain out of four.
    replies["getBackup"] = base::toJson(Map{
        {"9", Map{{"id", 9}, {"created_ago", "2 hours ago"}, {"backup", good}}},
        {"8", Map{{"id", 8}, {"created_ago", "1 day ago"}, {"backup", "not Base64!"}}},
        {"7", Map{{"id", 7},
                  {"created_ago", "2 days ago"},
                  {"backup", base::encodeBase64(base::encodeAmf3(Map{{"level", 3}}))}}},
        {"6", Map{{"id", 6}, {"created_ago", "3 days ago"}, {"backup", good}}},
    });
    Player::changeTo(50);
    ASSERT_TRUE(run.advanceUntil([&] { return static_cast<bool>(run.game().vars.ap); }));
    ASSERT_EQ(sent("getBackup").back().body["id"], Value(50));
    auto* popup = dynamic_cast<CloudBackups*>(run.game().vars.ap.get());
    ASSERT_NE(popup, nullptr);
    std::vector<Btn*> buttons;
    std::vector<std::string> labels;
    for (const auto& child : popup->sub_container->children()) {
        if (auto* button = dynamic_cast<Btn*>(child.get())) {
            buttons.push_back(button);
            labels.push_back(button->text->getText());
        }
    }
    // Only the labels are sorted. The buttons keep the order of the container, where the first is
    // the upper one and belongs to the backup of 2 hours ago.
    std::ranges::sort(labels);
    EXPECT_EQ(labels, (std::vector<std::string>{"Cloud Save: 2 hours ago (Level: 7)",
                                                "Cloud Save: 3 days ago (Level: 7)"}));
    ASSERT_EQ(buttons.size(), 2U);
    EXPECT_EQ(buttons[0]->width(), 280);
    EXPECT_EQ(buttons[1]->y, buttons[0]->y + 60);
    run.advance(1);

    const Rect place = buttons[0]->stageBounds();
    // Three taps only warn, counting down from 3 to 1, and must not yet set the reload flag; the
    // fourth tap restores.
    for (const char* warning : {"Click 3 more times, if sure.", "Click 2 more times, if sure.",
                                "Click 1 more time, if sure."}) {
        run.tapStage(place.x + place.width / 2, place.y + place.height / 2);
        run.advance(0.1);
        EXPECT_TRUE(shows(std::string("You'll lose current progress.\n") + warning)) << warning;
        EXPECT_FALSE(run.game().vars.change_to_waiting_to_reload);
    }
    run.tapStage(place.x + place.width / 2, place.y + place.height / 2);
    run.advance(0.1);
    EXPECT_TRUE(run.game().vars.change_to_waiting_to_reload);
    EXPECT_TRUE(shows("Reload game!"));
    // The backup goes straight into the storage; the notice still gives the running player's level
    // 1 as the current one.
    EXPECT_EQ(stored().get("level"), Value(7));
    const std::string notice = sent("e").back().what2;
    EXPECT_TRUE(notice.starts_with("Restored Cloud Save:\n")) << notice;
    EXPECT_NE(notice.find(
                  "2 hours ago (Level: 7, Gold: 12.35K, Pearls: 4) Current: 1, Gold: 0, Pearls: 0"),
              std::string::npos)
        << notice;

    // From now on nothing is written or sent by saving.
    const std::size_t posts = run.network.posts.size();
    const int writes = run.storage.writeCount;
    // A hundred taps and 4000 seconds would satisfy every wait for an update and a backup, so only
    // the pending reload can hold them back. A save now would overwrite the restored record with
    // the old player.
    run.player().tap_total = 100;
    run.clock.advance(4000);
    EXPECT_FALSE(run.player().saveUser(true));
    EXPECT_EQ(run.network.posts.size(), posts);
    EXPECT_EQ(run.storage.writeCount, writes);
}

// Called while the base class's arguments are built, before the fixture has any members of its
// own.
BuildSettings withAnalytics() {
    BuildSettings settings;
    settings.analyticsUrl = "http://127.0.0.1:9/collect";
    settings.analyticsProperty = "UA-0-1";
    return settings;
}

class ReferrerTest : public PlayerSyncTest {
protected:
    ReferrerTest() : PlayerSyncTest(SystemKind::Android, withAnalytics()) {}
};

TEST_F(ReferrerTest, IsKeptOnceAndTakenAgainOnlyOverNone) {
    run.attribution.referrer = "utm_source=harbour&utm_medium=flyer%20drop";
    run.start();
    // The referrer is split into its fields and unescaped, so "flyer%20drop" is kept with a space.
    const Map first{{"utm_source", "harbour"}, {"utm_medium", "flyer drop"}};
    EXPECT_EQ(run.player().attached.get("ref"), Value(first));
    run.player().saveUser(true);
    run.kill();
    run.attribution.referrer = "utm_source=elsewhere";
    run.start();
    EXPECT_EQ(run.player().attached.get("ref"), Value(first));
    run.kill();

    // A device that had none learns it later, and keeps it at once.
    run.storage.contents.items.clear();
    run.attribution.referrer = "";
    run.start();
    // An empty referrer is recorded as "N/A". That mark counts as none, so a real one may replace
    // it, whereas "harbour" above was kept.
    EXPECT_EQ(run.player().attached.get("ref"), Value(Map{{"utm_source", "N/A"}}));
    run.player().saveUser(true);
    run.kill();
    run.attribution.referrer = "utm_source=shop";
    run.start();
    EXPECT_EQ(run.player().attached.get("ref"), Value(Map{{"utm_source", "shop"}}));
    // No save was asked for in this session, so the start itself must have written it.
    EXPECT_EQ(stored().get("ref"), Value(Map{{"utm_source", "shop"}}));
}

// Below level 1 there is no location, and far enough below it a catch takes gold away.
TEST_F(PlayerSyncTest, ALevelBelowOneFromTheSaveOrTheServerIsIgnored) {
    PlayerRecord record;
    record.level = -100'000;
    // Puts the bad level into the storage before the first start, so that it is met on loading;
    // the same level comes again in the update reply.
    run.storage.contents.items[TW::PLAYER_NS] = record.encode();
    replies["update"] = R"({"user":{"level":-100000,"c_days":9}})";
    startWithId(50);
    EXPECT_EQ(run.player().level, 1) << "from the save";
    // c_days comes in the same reply as the bad level. Waiting for it proves that the reply was
    // handled, so the level check cannot pass merely by being early.
    ASSERT_TRUE(run.advanceUntil([&] { return run.player().c_days == 9; }));
    EXPECT_EQ(run.player().level, 1) << "from the server";

    const double caught = run.player().fish_caught_total;
    ASSERT_TRUE(run.advanceUntil(
        [&] {
            // The condition taps on each try, so the wait itself plays the game until something is
            // caught.
            run.tapTarget();
            return run.player().fish_caught_total > caught;
        },
        20));
    // Leaves time for the gold of the catch to land before the balance is checked.
    run.advance(5);
    EXPECT_GT(run.player().gold_balance, 0);
}

// The clock set back after an update or a backup must not hold the next ones back until it has
// caught up.
TEST_F(PlayerSyncTest, AClockSetBackStopsNeitherUpdatesNorBackups) {
    startWithId(50);
    // Ten taps and 31 seconds in the front meet the terms for a backup, so both an update and a
    // backup are stamped before the clock moves.
    run.player().tap_total = 10;
    run.clock.advance(31);
    run.player().saveUser(true);
    run.advance(1);
    const std::size_t updates = sent("update").size();
    const std::size_t backups = sent("backup").size();
    ASSERT_GT(updates, 0U);
    ASSERT_GT(backups, 0U);

    // One day back makes the time since the last update about -86400 seconds. A bare test for at
    // least 600 would then block updates for a day and ten minutes.
    run.clock.advance(-86'400);
    run.player().saveUser(true);
    EXPECT_EQ(sent("update").size(), updates + 1);
    EXPECT_EQ(sent("backup").size(), backups + 1);
}

// The server gives a gift once: the record that owes it is saved at once.
TEST_F(PlayerSyncTest, AGiftInAnUpdateIsSavedAtOnce) {
    replies["update"] = R"({"user":{"pearl":7}})";
    startWithId(50);
    // The mark shows that the gift was taken in. The game is killed right after it, with no save
    // asked for by the test.
    ASSERT_TRUE(
        run.advanceUntil([&] { return run.player().attached.get("on_update_clear") == Value(1); }));
    run.kill();
    // The second session gets no gift from the server, so the 7 pearls can come only from the debt
    // saved with the record.
    replies.erase("update");
    run.start();
    EXPECT_TRUE(run.advanceUntil([&] { return run.player().pearl_balance == 7; }, 10));
}

} // namespace
} // namespace game::testing
