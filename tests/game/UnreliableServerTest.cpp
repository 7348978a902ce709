#include "GameDriver.h"
#include "LocalServer.h"
#include "base/Url.h"
#include "game/model/PlayerBackups.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

/// What the game keeps of a session, whatever its server does.
struct Progress {
    double gold = 0;
    int level = 0;
    double taps = 0;
    double caught = 0;
    int pearls = 0;

    static Progress of(const PlayerRecord& record) {
        return {record.gold_balance, record.level, record.tap_total, record.fish_caught_total,
                record.pearl_balance};
    }
    bool operator==(const Progress&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Progress& progress) {
    return out << "gold " << progress.gold << ", level " << progress.level << ", taps "
               << progress.taps << ", caught " << progress.caught << ", pearls " << progress.pearls;
}

/// Replies that no handler can use: not JSON, not a map, or maps of the wrong shapes.
const std::vector<std::string> NONSENSE{
    "",
    "<html><body>502 Bad Gateway</body></html>",
    "null",
    "[]",
    "\xff\xfe{",
    R"({"user":7,"gotNews":{"news":["x"]}})",
    R"({"user":{"id":"seven","level":"high","gold_balance":[1],"tap_total":{},"data":3}})",
    R"({"user":{"gold":"lots","pearl":-5,"settings":"loud","purchase":1}})",
    R"({"gotUpdate":5,"gotId":"x","gotNews":[],"gotPurchases":{"purchases":[1,{"orderId":5}]}})",
    R"({"1":{"backup":"!!","created_ago":3},"2":{"backup":"AQ=="},"3":7})",
};

/// A list of a million numbers, the size of the largest reply that the game takes.
const std::string& flood() {
    static const std::string text = [] {
        std::string list = "[";
        for (int entry = 0; entry < 1'000'000; ++entry) {
            list += "0,";
        }
        return list + "0]";
    }();
    return text;
}

/// A game server that is there, and how it lets the game down.
struct Behaviour {
    std::string name;
    /// Whether the probe finds it.
    bool reachable = true;
    double latencySeconds = 0;
    /// With this the server's own replies are replaced.
    std::function<std::optional<std::string>(const platform::HttpPost&)> reply;
};

/// What a session left behind.
struct Session {
    Progress progress;
    /// After a restart, which loses what was not saved.
    Progress kept;
    bool identified = false;
    double backups = 0;
};

class UnreliableServerTest : public ::testing::Test {
protected:
    /// Plays the same taps and time away on a fresh phone.
    Session play(const Behaviour& behaviour) {
        LocalServer server("unreliable");
        GameDriver run;
        run.network.serve([&](const platform::HttpPost& post) {
            return behaviour.reply ? behaviour.reply(post) : server.answer(post);
        });
        run.network.reachable = behaviour.reachable;
        run.network.latencySeconds = behaviour.latencySeconds;

        run.start();
        const auto tapAWhile = [&run](int taps) {
            for (int tap = 0; tap < taps; ++tap) {
                run.tapTarget();
                run.advance(0.3);
            }
        };
        tapAWhile(30);
        run.advance(5);
        // Ten minutes away, so that the record is due to be sent, and after half a minute back
        // a backup is.
        run.deactivate();
        run.clock.advance(700);
        run.activate();
        tapAWhile(30);
        run.advance(25);
        tapAWhile(20);
        run.advance(8);
        Player::changeTo(run.player().id);
        run.advance(6);
        Session session{.progress = Progress::of(run.player()),
                        .identified = run.player().id > 0,
                        .backups =
                            server.database().first("SELECT count(*) FROM backups").toNumber()};

        run.kill();
        run.start();
        session.kept = Progress::of(run.player());
        return session;
    }
};

TEST_F(UnreliableServerTest, ADownSlowSilentOrBabblingServerCostsNoProgress) {
    const Session alone = play({.name = "down", .reachable = false});
    EXPECT_EQ(alone.progress.taps, 80);
    EXPECT_GT(alone.kept.caught, 3);

    std::size_t said = 0;
    std::vector<Behaviour> behaviours{
        {.name = "well"},
        {.name = "refusing", .reply = [](const auto&) { return std::nullopt; }},
        // Too slow for the start to wait for it, but not too slow to answer.
        {.name = "slow", .latencySeconds = 4.9},
        {.name = "silent", .latencySeconds = 60},
        {.name = "babbling",
         .reply =
             [&said](const auto&) { return std::optional(NONSENSE[said++ % NONSENSE.size()]); }},
        {.name = "flooding", .reply = [](const auto&) { return std::optional(flood()); }},
    };
    // Each handler of a player with an id gets each kind of nonsense.
    for (const std::string& nonsense : NONSENSE) {
        behaviours.push_back(
            {.name = "saying " + nonsense, .reply = [&nonsense](const platform::HttpPost& post) {
                 // The start hands out the id, so that every later reply is to a player with one.
                 const bool starts = post.url.find("what=onLoad&") != std::string::npos;
                 return std::optional(starts ? R"({"gotId":{"user":{"id":42}}})" : nonsense);
             }});
    }
    for (const Behaviour& behaviour : behaviours) {
        const Session session = play(behaviour);
        EXPECT_EQ(session.progress, alone.progress) << behaviour.name;
        EXPECT_EQ(session.kept, alone.kept) << behaviour.name;
        const bool answers = behaviour.name == "well" || behaviour.name == "slow" ||
                             behaviour.name.starts_with("saying");
        EXPECT_EQ(session.identified, answers) << behaviour.name;
        EXPECT_EQ(session.backups, behaviour.name == "well" ? 1 : 0) << behaviour.name;
    }
}

} // namespace
} // namespace game::testing
