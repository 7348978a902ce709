/*
 * Checks what the game sends to its server and what it makes of the replies, on a simulated
 * network that records each post. arrived turns a recorded post back into fields, JSON and device
 * text, so that the tests compare contents and not raw addresses. Most tests call startOnline,
 * which sets the handler before the game starts and then drops the posts of the launch. They send
 * through Net, advance the clock where a reply is awaited, and look at the recorded posts or at
 * what the callbacks received.
 */
#include "game/util/Net.h"

#include "GameDriver.h"
#include "base/Error.h"
#include "base/Json.h"
#include "base/Unicode.h"
#include "base/Url.h"
#include "game/display/NiceText.h"

#include <gtest/gtest.h>

#include <utility>

namespace game::testing {
namespace {

/// A request as the server sees it.
struct Arrived {
    /// As the server reads them: unescaped, and a "+" is a plus.
    base::FormFields query;
    // Stays null when the form has no such part or when its text cannot be parsed.
    Value json;
    std::optional<std::string> device;

    // Gives the first field of that name. A field that was not sent gives nothing, which differs
    // from one sent empty.
    std::optional<std::string> field(std::string_view name) const {
        for (const auto& [key, value] : query) {
            if (key == name) {
                return value;
            }
        }
        return std::nullopt;
    }
};

Arrived arrived(const platform::HttpPost& post) {
    // Expects an address with a question mark, followed by pairs that each have an equals sign.
    const std::size_t mark = post.url.find('?');
    Arrived request;
    for (const std::string_view pair :
         base::split(std::string_view(post.url).substr(mark + 1), '&')) {
        const std::size_t equals = pair.find('=');
        request.query.emplace_back(pair.substr(0, equals),
                                   base::unescapeText(pair.substr(equals + 1)));
    }
    for (const auto& [key, value] : post.form) {
        if (key == "json") {
            request.json = base::parseJson(value).value_or(Value());
        } else if (key == "device") {
            request.device = value;
        }
    }
    return request;
}

/// The game, with a server that answers every request with `reply` after `latencySeconds`.
class NetTest : public ::testing::Test {
protected:
    explicit NetTest(platform::SystemKind kind = platform::SystemKind::Desktop)
        : run({.kind = kind}) {}

    // The handler reads the member each time a post arrives, so a test may change the reply
    // between requests. It has to be in place before the start, when the game first looks for its
    // server.
    void startOnline() {
        run.network.serve([this](const platform::HttpPost&) { return reply; });
        run.start();
        // Drops what the launch sent, so that the counts in the tests cover their own requests
        // alone.
        run.network.posts.clear();
    }

    std::vector<Arrived> sent(std::string_view what) const {
        std::vector<Arrived> found;
        for (const auto& post : run.network.posts) {
            if (Arrived request = arrived(post); request.field("what") == what) {
                found.push_back(std::move(request));
            }
        }
        return found;
    }

    // Declared before run, and so destroyed after it, because the handler kept in the network
    // reads it.
    std::optional<std::string> reply = "{\"ok\": 1}";
    GameDriver run;
};

class PhoneNetTest : public NetTest {
protected:
    PhoneNetTest() : NetTest(platform::SystemKind::Android) {}
};

TEST_F(PhoneNetTest, TheLaunchReportGoesOutFirstWithTheDeviceAndNoId) {
    // Has to be set before the start, as the launch report is the first post to go out.
    run.deviceInfo.description = {"Acme", "Phone 3", 22};
    run.start();
    ASSERT_FALSE(run.network.posts.empty());
    const Arrived first = arrived(run.network.posts.front());
    EXPECT_EQ(first.field("what"), "loading");
    EXPECT_EQ(first.field("air"), "1");
    EXPECT_EQ(first.field("v"), "1.0.0");
    EXPECT_EQ(first.field("what2"), std::nullopt);
    EXPECT_EQ(first.json, Value(Map()));
    ASSERT_TRUE(first.device);
    // API level 22 is Android 5.1, and the report names the version and not the level.
    EXPECT_EQ(base::parseJson(*first.device),
              Value(Map{{"brand", "Acme"}, {"model", "Phone 3"}, {"os", "5.1"}}));
}

TEST_F(NetTest, UntilTheServerIsFoundOnlyReportsAndIdsGoOut) {
    run.start();
    ASSERT_FALSE(run.game().online);
    run.network.posts.clear();
    bool failed = false;
    Net::request("update", {.onFailure = {run.game(), [&] { failed = true; }}});
    Net::request("news");
    Net::notice("Nothing to see");
    // The failure is told at once, without any advance of the clock. The request for news has no
    // failure callback and is simply dropped.
    EXPECT_TRUE(failed);
    EXPECT_TRUE(sent("update").empty());
    EXPECT_TRUE(sent("news").empty());
    EXPECT_EQ(sent("e").size(), 1U);
}

TEST_F(NetTest, ADetailTextArrivesAsItWasWritten) {
    startOnline();
    // Holds the characters that have a meaning in an address, a line break and letters outside
    // ASCII. An unescaped ampersand would cut the text short, and a plus must not turn into a
    // space.
    const std::string detail = "50% & more #1\nat once: ünïcödé 魚 +1";
    Net::notice(detail, {{"level", 3}});
    Net::notice("");
    const auto notices = sent("e");
    ASSERT_EQ(notices.size(), 2U);
    EXPECT_EQ(notices[0].field("what2"), detail);
    EXPECT_EQ(notices[0].json["level"].toNumber(), 3);
    // A notice speaks for the player, who has no id yet.
    EXPECT_EQ(notices[0].json["id"].toNumber(), -1);
    EXPECT_EQ(notices[0].device, base::toJson(run.player().device));
    // An empty detail is left out of the address altogether and not sent as an empty field.
    EXPECT_EQ(notices[1].field("what2"), std::nullopt);
}

TEST_F(NetTest, AToastsCopyCarriesWhatItsCallerGaveAndGoesOutOnce) {
    startOnline();
    // Without a layer to stand on, toasts are held back. The layer is kept here so that it can be
    // put back below.
    const auto layer = std::exchange(run.game().alertLayer, nullptr);
    NiceText::alert("Moved back to Level 3.", ToastStyle::Green, {.delay = 1, .email = true});
    NiceText::alert(ToastMessage{.id = "Alert_mana_prestige", .keys = {{"MANA", "+5"}}},
                    ToastStyle::Gold, {.force = true, .email = true});
    // Held toasts are shown later without a second copy.
    run.game().alertLayer = layer;
    NiceText::alertLayerSetCheckQueue();

    const auto copies = sent("e");
    ASSERT_EQ(copies.size(), 2U);
    EXPECT_EQ(copies[0].field("what2"), "Alert Email");
    EXPECT_EQ(copies[0].json["msg"], Value("Moved back to Level 3."));
    // Only the options that the caller set are listed, not the defaults of the others.
    EXPECT_EQ(copies[0].json["opts"], Value(Map{{"delay", 1.0}, {"email", true}}));
    EXPECT_EQ(copies[0].json["id"].toNumber(), -1);
    // A toast from the tables has no text of its own.
    EXPECT_EQ(copies[1].json["msg"], Value(""));
    EXPECT_EQ(copies[1].json["opts"], Value(Map{{"force", true}, {"email", true}}));
}

TEST_F(NetTest, AnErrorReportCarriesTheErrorAndNoId) {
    startOnline();
    // With an id set, its absence from the report means something. The request for news at the end
    // shows that ordinary requests do carry it.
    run.player().id = 42;
    Net::report("Game::getAsset", base::Error("Not a catalogue id: null", base::Error::Kind::Type));
    const auto reports = sent("e");
    ASSERT_EQ(reports.size(), 1U);
    const Value& data = reports[0].json["data"];
    EXPECT_EQ(data["msg"].toText(), "Not a catalogue id: null");
    EXPECT_TRUE(data["name"].text());
    EXPECT_TRUE(data["stack"].text());
    EXPECT_TRUE(data["id"].number());
    EXPECT_FALSE(reports[0].json["id"]);
    // A failed use of a value also tells where in the detail.
    EXPECT_EQ(reports[0].field("what2")->rfind("Game::getAsset\n stack trace: ", 0), 0U);

    Net::request("news");
    EXPECT_EQ(sent("news").at(0).json["id"].toNumber(), 42);
}

TEST_F(NetTest, AReplyMayTakeFourSecondsOfSilenceButNotFive) {
    startOnline();
    for (const double seconds : {4.0, 5.1}) {
        SCOPED_TRACE(seconds);
        run.network.latencySeconds = seconds;
        std::optional<Value> answer;
        bool failed = false;
        Net::request("news", {.callback = {run.game(), [&](const Value& got) { answer = got; }},
                              .onFailure = {run.game(), [&] { failed = true; }}});
        // Runs past the moment at which the reply is due. In the second round that is 5.6 seconds
        // for a reply after 5.1, so the check also shows that a late reply no longer reaches the
        // callback.
        run.advance(seconds + 0.5);
        EXPECT_EQ(answer.has_value(), seconds < 5);
        EXPECT_EQ(failed, seconds >= 5);
        if (answer) {
            EXPECT_EQ((*answer)["ok"].toNumber(), 1);
        }
    }
}

TEST_F(NetTest, AReplyThatIsNotJsonReachesItsCallbackAsNull) {
    reply = "<html>Bad gateway</html>";
    startOnline();
    std::optional<Value> answer;
    Net::request("news", {.callback = {run.game(), [&](const Value& got) { answer = got; }}});
    run.advance(0.1);
    // The callback must have run. The value it was given is null, which tests as false.
    ASSERT_TRUE(answer);
    EXPECT_FALSE(*answer);
}

// A flood is read no further than the game could need, so that it costs no frame.
TEST_F(NetTest, AReplyFarLargerThanTheServerSendsReachesItsCallbackAsNull) {
    std::string zeros = "[0";
    for (int i = 0; i < 6000; ++i) {
        zeros += ",0";
    }
    const std::string backups =
        "{\"7\":{\"id\":7,\"backup\":\"" + std::string(300'000, 'A') + "\"}}";
    // Size alone does not decide: the list of 6001 zeros is refused at about 12,000 characters,
    // while the backup of 300,000 characters is read. A single text of 600,000 is refused as well.
    const std::pair<std::string, bool> cases[]{
        {zeros + "]", false},
        {"\"" + std::string(600'000, 'a') + "\"", false},
        {backups, true},
    };
    startOnline();
    for (const auto& [text, read] : cases) {
        // Takes effect for the next request, as the handler looks at the member only when the post
        // arrives.
        reply = text;
        std::optional<Value> answer;
        Net::request("news", {.callback = {run.game(), [&](const Value& got) { answer = got; }}});
        run.advance(0.1);
        ASSERT_TRUE(answer) << text.substr(0, 20);
        EXPECT_EQ(static_cast<bool>(*answer), read) << text.substr(0, 20);
    }
}

} // namespace
} // namespace game::testing
