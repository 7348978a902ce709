#include "GameDriver.h"
#include "LocalServer.h"
#include "base/Amf3.h"
#include "base/Base64.h"
#include "base/Json.h"
#include "base/Url.h"
#include "game/display/Btn.h"
#include "game/display/NiceText.h"
#include "game/model/PlayerBackups.h"
#include "game/util/Net.h"
#include "server/HttpServer.h"
#include "support/SimPhone.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

/// The game on a phone whose network leads to a game server of its own, on a fresh database that
/// the test can also reach as the server's operator.
class OnlineTest : public ::testing::Test {
protected:
    OnlineTest() {
        run.network.serve([this](const platform::HttpPost& post) { return server.answer(post); });
    }

    /// Waits until the record's cause has come in: a save goes out 2 s after a gold change.
    void settle(double seconds = 3) { run.advance(seconds); }

    /// The buttons of the cloud backups popup, one for each backup listed.
    std::vector<Btn*> backupButtons() const {
        std::vector<Btn*> buttons;
        if (const auto popup = dynamic_cast<CloudBackups*>(run.game().vars.ap.get())) {
            for (const auto& child : popup->sub_container->children()) {
                if (auto* button = dynamic_cast<Btn*>(child.get())) {
                    buttons.push_back(button);
                }
            }
        }
        return buttons;
    }

    /// Taps a button of the cloud backups popup, by its place among them.
    void tapBackup(std::size_t index) {
        const std::vector<Btn*> buttons = backupButtons();
        ASSERT_LT(index, buttons.size());
        const Rect place = buttons[index]->stageBounds();
        run.tapStage(place.x + place.width / 2, place.y + place.height / 2);
        run.advance(0.1);
    }

    /// Whether a toast that holds this text is shown now.
    bool shows(std::string_view part) const {
        return std::ranges::any_of(run.game().alertLayer->children(), [&](const auto& child) {
            const auto* text = dynamic_cast<const NiceText*>(child.get());
            return text != nullptr && text->getText().find(part) != std::string::npos;
        });
    }

    /// Files orders as the store and the server bring them, each a few hundred bytes in a save.
    static void fileOrders(Player& player, int count) {
        for (int number = 0; number < count; ++number) {
            const std::string orderId = "GPA." + std::to_string(number);
            Map order = sim::SimBilling::purchase("pearl2_sp", orderId);
            order["purchaseToken"] = std::string(144, 't') + std::to_string(100000 + number);
            player.purchase[orderId] = std::move(order);
        }
    }

    /// Taps until a save has gone out, with a backup if one is due.
    void tapAndSave() {
        for (int tap = 0; tap < 20; ++tap) {
            run.tapTarget();
            run.advance(0.5);
        }
        settle(5);
    }

    /// Passes the requests on, and notes how many of each kind went out, the largest reply to
    /// each, and the size of the last backup sent.
    void watchTheServer() {
        run.network.serve([this](const platform::HttpPost& post) {
            const std::string what =
                std::string(server::fieldOf(server::queryFields(post.url), "what"));
            ++requests[what];
            if (what == "backup") {
                sentBackup =
                    base::parseJson(post.form.at(0).second).value()["backup"].toText().size();
            }
            auto reply = server.answer(post);
            largestReply[what] = std::max(largestReply[what], reply ? reply->size() : 0);
            return reply;
        });
    }

    std::map<std::string, int> requests;
    std::map<std::string, std::size_t> largestReply;
    std::size_t sentBackup = 0;

    LocalServer server{"online"};
    server::Database& sql = server.database();
    GameDriver run;
};

TEST_F(OnlineTest, ANewPlayerGetsAnIdTheNewsAndAGiftOnce) {
    sql.run("INSERT INTO news (text) VALUES ('The herring are running!')");
    run.start();
    ASSERT_TRUE(run.advanceUntil([&] { return run.player().id > 0; }));
    const double id = run.player().id;
    EXPECT_NE(id, 1);
    EXPECT_NE(id, 3);
    EXPECT_EQ(run.game().vars.news_object["news"].toText(), "The herring are running!");

    sql.run("INSERT INTO gifts (player_id, gold) VALUES (?, 5000)", {id});
    const double before = run.player().gold_balance;
    run.restart();
    run.waitForGame();
    EXPECT_EQ(run.player().id, id);
    ASSERT_TRUE(run.advanceUntil([&] { return run.player().gold_balance >= before + 5000; }));
    EXPECT_EQ(run.player().gold_balance, before + 5000);
    EXPECT_EQ(run.player().attached.get("on_update_clear").toNumber(), 1);

    // The gift was delivered once, and was saved with its coins.
    run.restart();
    run.waitForGame();
    settle(5);
    EXPECT_EQ(run.player().gold_balance, before + 5000);
}

// The game escapes the detail its own way: "+" stays, and a character beyond ASCII is one escape.
TEST_F(OnlineTest, ANoticeReachesTheServerAsItWasWritten) {
    run.start();
    ASSERT_TRUE(run.advanceUntil([&] { return run.player().id > 0; }));
    const std::string detail = "Gold +5 & 100% = Zo\u00eb's, 5 \u20ac\nnext line";
    Net::notice(detail);
    settle(1);
    EXPECT_EQ(sql.first("SELECT detail FROM reports WHERE kind = 'e' ORDER BY id DESC").toText(),
              detail);
}

TEST_F(OnlineTest, ALostSaveComesBackFromTheCloudAfterFourTaps) {
    run.start();
    ASSERT_TRUE(run.advanceUntil([&] { return run.player().id > 0; }));
    const double id = run.player().id;
    // A backup needs ten taps, and half a minute since the game came to the front.
    for (int taps = 0; taps < 60; ++taps) {
        run.tapTarget();
        run.advance(0.5);
    }
    settle(5);
    ASSERT_GE(sql.first("SELECT count(*) FROM backups").toNumber(), 1);
    const double tapsBackedUp = sql.first("SELECT max(taps) FROM backups").toNumber();
    ASSERT_GE(tapsBackedUp, 10);

    run.kill();
    run.storage.contents.items.clear();
    run.start();
    ASSERT_EQ(run.player().tap_total, 0);
    ASSERT_TRUE(run.advanceUntil([&] { return run.player().id == id; }));

    Player::changeTo(id);
    ASSERT_TRUE(run.advanceUntil([&] { return static_cast<bool>(run.game().vars.ap); }));
    run.advance(1);
    for (int tap = 0; tap < 3; ++tap) {
        tapBackup(0);
        EXPECT_FALSE(run.game().vars.change_to_waiting_to_reload) << tap;
    }
    tapBackup(0);
    EXPECT_TRUE(run.game().vars.change_to_waiting_to_reload);

    // Nothing that this run does is saved over the restored record.
    run.tapTarget();
    settle();
    run.restart();
    run.waitForGame();
    EXPECT_EQ(run.player().tap_total, tapsBackedUp);
}

TEST_F(OnlineTest, ARestoreThatCannotBeWrittenChangesNothing) {
    run.start();
    for (int taps = 0; taps < 60; ++taps) {
        run.tapTarget();
        run.advance(0.5);
    }
    settle(5);
    const double id = run.player().id;
    Player::changeTo(id);
    ASSERT_TRUE(run.advanceUntil([&] { return static_cast<bool>(run.game().vars.ap); }));
    run.advance(1);
    run.storage.failsWrites = true;
    for (int tap = 0; tap < 4; ++tap) {
        tapBackup(0);
    }
    EXPECT_FALSE(run.game().vars.change_to_waiting_to_reload);
    EXPECT_TRUE(shows("Cannot save data."));
    EXPECT_FALSE(shows("Reload game!"));
    run.advance(0.5);
    EXPECT_FALSE(run.game().vars.ap) << "the fourth tap closes the list";
    run.storage.failsWrites = false;
    const int writes = run.storage.writeCount;
    EXPECT_TRUE(run.player().saveUser(true));
    EXPECT_EQ(run.storage.writeCount, writes + 1);
}

TEST_F(OnlineTest, AnOrderFromTheServerIsCreditedOnceWheneverTheGameDies) {
    run.start();
    ASSERT_TRUE(run.advanceUntil([&] { return run.player().id > 0; }));
    settle();
    sql.run("INSERT INTO purchases (player_id, order_id, purchase) VALUES (?, 'GPA.5', ?)",
            {run.player().id, R"({"orderId":"GPA.5","productId":"pearl2_sp"})"});
    run.kill();
    const sim::SimStorage::Contents before = run.storage.contents;
    // The server lists the order at every start until the game has it; it may die at any frame
    // while the pearls fall.
    for (int frames = 0; frames < 60; frames += 4) {
        run.storage.contents = before;
        run.start();
        for (int frame = 0; frame < frames; ++frame) {
            run.frame(0.1);
        }
        run.kill();
        run.start();
        settle(8);
        const auto pack = Game::getAsset("pearl2_sp")->get("rewards")["pearl"].toNumber();
        EXPECT_EQ(run.player().pearl_balance, pack) << "killed after " << frames << " frames";
        EXPECT_TRUE(run.player().purchase.contains("GPA.5"));
        run.kill();
    }
}

TEST_F(OnlineTest, ABigBuyerWhoLostTheSaveGetsTheIdTheNewsTheGiftAndEveryOrderOnce) {
    run.start();
    ASSERT_TRUE(run.advanceUntil([&] { return run.player().id > 0; }));
    const double id = run.player().id;
    double pearls = 7;
    sql.transact([&] {
        for (int number = 0; number < 1200; ++number) {
            const std::string pack = "pearl" + std::to_string(number % 5 + 1) + "_sp";
            Map order = sim::SimBilling::purchase(pack, "GPA." + std::to_string(number));
            order["purchaseToken"] = std::string(144, 't') + std::to_string(100000 + number);
            sql.run("INSERT INTO purchases (player_id, order_id, purchase) VALUES (?, ?, ?)",
                    {id, order["orderId"], base::toJson(order)});
            pearls += Game::getAsset(pack)->get("rewards")["pearl"].toNumber();
        }
    });
    sql.run("INSERT INTO gifts (player_id, pearl) VALUES (?, 7)", {id});
    sql.run("INSERT INTO news (text) VALUES ('Calm seas')");
    std::size_t largestStart = 0;
    run.network.serve([&](const platform::HttpPost& post) -> std::optional<std::string> {
        if (post.url.find("what=onLoad&") != std::string::npos) {
            largestStart = std::max(largestStart, base::encodeForm(post.form).size());
        }
        // A notice for each order credited: a report each, which only slows the test down.
        if (post.url.find("what=e&") != std::string::npos) {
            return "{}";
        }
        return server.answer(post);
    });
    run.kill();
    run.storage.contents.items.clear();

    // The server knows the player again by the device's address.
    run.start();
    ASSERT_TRUE(run.advanceUntil([&] { return run.player().id == id; }));
    EXPECT_EQ(run.game().vars.news_object["news"].toText(), "Calm seas");
    // Each order is saved as it is credited; the pearls still on their way are saved as owed.
    std::vector<std::size_t> credited;
    for (int start = 0; start < 4; ++start) {
        ASSERT_TRUE(run.advanceUntil([&] { return !run.game().vars.net_onLoad; }));
        credited.push_back(run.player().purchase.size());
        run.restart();
        run.waitForGame();
    }
    ASSERT_TRUE(run.advanceUntil([&] { return !run.game().vars.net_onLoad; }));
    ASSERT_TRUE(run.advanceUntil([&] { return run.player().ledger.toMap().empty(); }));
    EXPECT_EQ(credited, (std::vector<std::size_t>{400, 800, 1200, 1200}));
    EXPECT_EQ(run.player().purchase.size(), 1200);
    EXPECT_EQ(run.player().pearl_balance, pearls);
    EXPECT_EQ(run.player().pearl_total, pearls);
    EXPECT_LT(largestStart, server::HttpServer::MAX_BODY_SIZE / 2);
}

TEST_F(OnlineTest, ABigBuyerListsTheNewestOfSixLargeBackupsAndRestoresOne) {
    run.start();
    ASSERT_TRUE(run.advanceUntil([&] { return run.player().id > 0; }));
    const double id = run.player().id;
    run.restartWith([](Player& player) {
        fileOrders(player, 560);
        player.tap_total = 5000;
    });
    watchTheServer();
    // The game backs itself up once an hour. Then its taps start over, so that the server keeps
    // the latest five and the first, which has the most taps.
    for (int hour = 0; hour < 6; ++hour) {
        run.clock.advance(3600);
        tapAndSave();
        if (hour == 0) {
            run.restartWith([](Player& player) { player.tap_total = 0; });
        }
    }
    ASSERT_EQ(requests["backup"], 6);
    ASSERT_EQ(sql.first("SELECT count(*) FROM backups").toNumber(), 6);
    EXPECT_GT(sql.first("SELECT min(length(backup)) FROM backups").toNumber(), 130 << 10U);
    EXPECT_LT(sql.first("SELECT max(length(backup)) FROM backups").toNumber(), 150 << 10U);
    const double newest = sql.first("SELECT max(id) FROM backups").toNumber();
    const double tapsBackedUp =
        sql.first("SELECT taps FROM backups WHERE id = ?", {newest}).toNumber();
    tapAndSave();

    Player::changeTo(id);
    ASSERT_TRUE(run.advanceUntil([&] { return static_cast<bool>(run.game().vars.ap); }));
    run.advance(1);
    ASSERT_EQ(backupButtons().size(), 3);
    EXPECT_LE(largestReply["getBackup"], std::size_t{512} << 10U);
    for (int tap = 0; tap < 4; ++tap) {
        tapBackup(0);
    }
    EXPECT_EQ(run.game().vars.change_to_waiting_to_reload, Value(newest));
    run.restart();
    run.waitForGame();
    EXPECT_EQ(run.player().tap_total, tapsBackedUp);
    EXPECT_EQ(run.player().purchase.size(), 560);
}

TEST_F(OnlineTest, ABackupTooLargeToBeListedIsRefusedAndTriedAgainAnHourLater) {
    run.start();
    ASSERT_TRUE(run.advanceUntil([&] { return run.player().id > 0; }));
    // Too large to be listed under the widest id and age, and yet within 512 KiB.
    run.restartWith([](Player& player) {
        fileOrders(player, 1600);
        player.attached["note"] = "";
        const std::size_t size = base::encodeBase64(player.encode()).size();
        player.attached["note"] = std::string((524'240 - size) / 4 * 3, 'n');
    });
    const std::size_t note = run.player().attached.get("note").toText().size();
    watchTheServer();
    run.clock.advance(3600);
    tapAndSave();
    ASSERT_EQ(requests["backup"], 1);
    EXPECT_GT(sentBackup, 524'184);
    EXPECT_LE(sentBackup, std::size_t{512} << 10U);
    EXPECT_EQ(sql.first("SELECT count(*) FROM backups").toNumber(), 0);

    // As after any backup, the time is kept, and nothing else changes.
    const double triedAt = run.player().attached.get("last_backup").toNumber();
    EXPECT_NEAR(triedAt, run.clock.nowMs() / 1000, 10);
    const double taps = run.player().tap_total;
    run.restart();
    run.waitForGame();
    EXPECT_EQ(run.player().purchase.size(), 1600);
    EXPECT_EQ(run.player().attached.get("note").toText().size(), note);
    EXPECT_EQ(run.player().attached.get("last_backup").toNumber(), triedAt);
    EXPECT_EQ(run.player().tap_total, taps);

    run.clock.advance(1800);
    tapAndSave();
    EXPECT_EQ(requests["backup"], 1) << "within the hour";
    run.clock.advance(1800);
    tapAndSave();
    EXPECT_EQ(requests["backup"], 2);
}

/// Serves the server's replies, but with this in place of the one to "getId".
class StrangeReplyTest : public OnlineTest {
protected:
    StrangeReplyTest() {
        run.network.serve([this](const platform::HttpPost& post) -> std::optional<std::string> {
            if (post.url.find("what=getId&") != std::string::npos ||
                post.url.find("what=onLoad&") != std::string::npos) {
                return base::toJson(Map{{"gotId", Map{{"user", strange}}}, {"user", strange}});
            }
            return "{}";
        });
    }

    /// Of the right shapes, and yet nothing that the game has made.
    Map strange{
        {"id", 77},
        {"level", 100'000},
        {"avatar_id", "kraken_av"},
        {"gold_balance", "lots"},
        {"data", Map{{"Skill", Map()},
                     {"Hero", Map{{"kraken_he", Map{{"id", "kraken_he"}, {"level", 5}}}}},
                     {"Treasure", Map{{"chest_tr", Map{{"id", "chest_tr"}}}}}}},
        {"settings", Map{{"music", 9}, {"lang", "xx"}}},
        {"mystery", List{1, Map{{"a", 2}}}},
    };

    /// Starts the game again, plays it, and finds what it did not know kept.
    void playsAndKeepsWhatItDoesNotKnow() {
        run.kill();
        run.start();
        EXPECT_EQ(run.player().level, 100'000);
        // A target of that level outlasts any number of taps; they count all the same.
        const double taps = run.player().tap_total;
        for (int tap = 0; tap < 20; ++tap) {
            run.tapTarget();
            run.advance(0.2);
        }
        EXPECT_EQ(run.player().tap_total, taps + 20);
        EXPECT_TRUE(run.player().saveUser(true));
        settle();
        const Map kept = run.player().toMap();
        EXPECT_TRUE(kept.get("data")["Hero"]["kraken_he"]);
        EXPECT_TRUE(kept.get("data")["Treasure"]["chest_tr"]);
        EXPECT_EQ(kept.get("mystery"), Value(List{1, Map{{"a", 2}}}));
        EXPECT_EQ(kept.get("avatar_id"), Value("kraken_av"));
    }
};

TEST_F(StrangeReplyTest, WhateverAReplyPutsInTheRecordTheGameStartsAndPlaysWith) {
    run.start();
    ASSERT_TRUE(run.advanceUntil([&] { return run.player().id == 77; }));
    EXPECT_EQ(run.player().gold_balance, 0) << "a value of the wrong shape is ignored";
    settle();
    playsAndKeepsWhatItDoesNotKnow();
}

TEST_F(StrangeReplyTest, WhateverARestoredBackupHoldsTheGameStartsAndPlaysWith) {
    Map backup = strange;
    backup.typeName = "Player";
    backup["tap_total"] = List{1};
    Map& data = backup["data"].ensureMap();
    data["Skill"] = Map{{"0_sk", Map{{"id", "0_sk"}, {"level", "high"}}}};
    data["Avatar"] = 5;
    run.storage.contents.items[TW::PLAYER_NS] = base::encodeAmf3(backup);
    playsAndKeepsWhatItDoesNotKnow();
}

} // namespace
} // namespace game::testing
