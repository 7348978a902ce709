#include "GameDriver.h"
#include "base/Url.h"
#include "game/display/Btn.h"
#include "game/model/PlayerBackups.h"
#include "server/Api.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace game::testing {
namespace {

/// The game on a phone whose network leads to a game server of its own, on a fresh database that
/// the test can also reach as the server's operator.
class OnlineTest : public ::testing::Test {
protected:
    OnlineTest() {
        run.network.serve([this](const platform::HttpPost& post) -> std::optional<std::string> {
            const std::size_t query = post.url.find('?');
            const auto fields = base::decodeForm(post.url.substr(query + 1));
            const server::Api::Reply reply = api.handle(fields.value(), post.form);
            return reply.status == 200 ? std::optional(reply.body) : std::nullopt;
        });
    }
    ~OnlineTest() override { std::filesystem::remove(file); }

    /// Waits until the record's cause has come in: a save goes out 2 s after a gold change.
    void settle(double seconds = 3) { run.advance(seconds); }

    /// Taps a button of the cloud backups popup, by its place among them.
    void tapBackup(std::size_t index) {
        const auto popup = dynamic_cast<CloudBackups*>(run.game().vars.ap.get());
        ASSERT_NE(popup, nullptr);
        std::vector<Btn*> buttons;
        for (const auto& child : popup->sub_container->children()) {
            if (auto* button = dynamic_cast<Btn*>(child.get())) {
                buttons.push_back(button);
            }
        }
        ASSERT_LT(index, buttons.size());
        const Rect place = buttons[index]->stageBounds();
        run.tapStage(place.x + place.width / 2, place.y + place.height / 2);
        run.advance(0.1);
    }

    std::filesystem::path file =
        ::testing::TempDir() + "tidewell-online-" + std::to_string(getpid()) + ".db";
    server::Api api{file};
    server::Database sql{file};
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
    run.advance(0.5);
    EXPECT_FALSE(run.game().vars.ap) << "the fourth tap closes the list";
    run.storage.failsWrites = false;
    const int writes = run.storage.writeCount;
    EXPECT_TRUE(run.player().saveUser(true));
    EXPECT_EQ(run.storage.writeCount, writes + 1);
}

} // namespace
} // namespace game::testing
