/*
 * Sends requests to Api::handle as the game does and checks both the replies and what the database
 * holds afterwards. The fixture's `sql` reaches the same database, to put in rows that no request
 * would make and to look at the result. Helpers read a reply back under the game's own limits, 512
 * KiB of text and 5000 values, because the game drops a reply beyond them.
 */
#include "ServerTest.h"
#include "base/Json.h"
#include "base/Numbers.h"

#include <gmock/gmock.h>

namespace server {
namespace {

using base::List;
using base::Map;
using base::Value;

class ApiTest : public ServerTest {
protected:
    // For requests that must succeed: a reply that is not JSON throws here. Tests of refusals call
    // the handler directly.
    Value ask(const std::string& what, const Map& body, const std::string& detail = "") {
        const Api::Reply reply = api->handle({{"what", what}, {"what2", detail}},
                                             {{"json", base::toJson(body)}, {"device", "{}"}});
        EXPECT_EQ(reply.status, 200) << what << reply.body;
        return base::parseJson(reply.body).value();
    }

    std::string text(const std::string& what, const Map& body) {
        // Writing the parsed reply out again lets a test compare all of it, so a field too many
        // fails as well as a missing one.
        return base::toJson(ask(what, body));
    }

    double idOf(const List& macs) {
        return ask("getId", {{"macs", macs}})["user"]["id"].toNumber();
    }

    /// Starts of a game whose record credits every order that it is sent, until a start brings
    /// none: by start, the orders that it brought. Each reply must be one that the game reads.
    std::vector<std::vector<std::string>> startsUntilNothingNew(double id, Map credited = {}) {
        std::vector<std::vector<std::string>> starts;
        for (bool more = true; more;) {
            const Map load{{"id", id}, {"user", Map{{"purchase", credited}}}};
            const Api::Reply reply =
                api->handle({{"what", "onLoad"}}, {{"json", base::toJson(load)}, {"device", "{}"}});
            EXPECT_LE(reply.body.size(), std::size_t{512} << 10U);
            const auto read = base::parseJson(reply.body, 5000);
            EXPECT_TRUE(read) << "the game drops reply " << starts.size() + 1;
            auto& brought = starts.emplace_back();
            // A reply that cannot be read counts as one without orders and so ends the loop.
            for (const auto& [orderId, order] :
                 read ? (*read)["gotPurchases"]["purchases"].entries() : Map()) {
                EXPECT_FALSE(credited.contains(orderId)) << orderId;
                // The order goes into the record that the next start sends, as the game would
                // credit it; this is what moves the server on to further orders.
                credited[orderId] = order;
                brought.push_back(orderId);
            }
            // The limit ends the test even if the server keeps bringing orders.
            more = !brought.empty() && starts.size() < 100;
        }
        return starts;
    }

    /// Of a record with these taps, in a text of this many bytes (a multiple of four, from 12 KB
    /// to 1 MB).
    static std::string backupOfSize(std::size_t size, double taps) {
        const auto padded = [&](std::size_t padding) {
            return Map{{"tap_total", taps}, {"padding", std::string(padding, 'x')}};
        };
        // Measures what the encoding adds around the padding. AMF3 writes a string's length in one
        // to four bytes, and from 8 KiB to just under 1 MiB it takes three, so the surplus
        // measured at 64 KiB holds for every size allowed here.
        const std::size_t around = base::encodeAmf3(padded(1U << 16U)).size() - (1U << 16U);
        // Base64 makes four characters of three bytes: a text of 12288 characters needs 9216
        // bytes, and the padding is that less the surplus.
        std::string text = backupOf(padded(size / 4 * 3 - around));
        EXPECT_EQ(text.size(), size);
        return text;
    }

    /// The reply to "getBackup", which must be one that the game reads.
    Value listOfBackups(double id) {
        const Api::Reply reply = api->handle(
            {{"what", "getBackup"}}, {{"json", base::toJson(Map{{"id", id}})}, {"device", "{}"}});
        EXPECT_EQ(reply.status, 200);
        EXPECT_LE(reply.body.size(), std::size_t{512} << 10U) << "for " << id;
        auto read = base::parseJson(reply.body, 5000);
        EXPECT_TRUE(read) << "the game drops the list of " << id;
        return read.value_or(Value());
    }

    std::vector<double> tapsOfBackups(double id) {
        std::vector<double> taps;
        const Value list = listOfBackups(id);
        for (const auto& [key, entry] : list.entries()) {
            // Each entry is keyed by its own id, written as text.
            EXPECT_EQ(key, base::numberText(entry["id"].toNumber()));
            const auto bytes = base::decodeBase64(entry["backup"].toText());
            // The taps come out of the decoded backup, not from the server's own column, so this
            // also proves that the content came back whole.
            taps.push_back(base::decodeAmf3(bytes.value())["tap_total"].toNumber());
        }
        return taps;
    }
};

TEST_F(ApiTest, KnowsAPlayerAgainByAnyOfTheAddresses) {
    // The quote would break a statement pieced together from text; it has to arrive in the
    // database as plain data.
    const double first = idOf({"aa", "b'b"});
    EXPECT_GT(first, 3);
    // A new Api on the same file stands for a restart: the player must be known from the database,
    // not from memory.
    api.emplace(file);
    const Value reply = ask("onLoad", {{"id", -1}, {"macs", List{"cc", "b'b"}}, {"user", Map()}});
    EXPECT_EQ(reply["gotId"]["user"]["id"].toNumber(), first);
    // "cc" was new in the request before and came along with a known address, so it now leads to
    // the same player.
    EXPECT_EQ(idOf({"cc"}), first);

    // A save that is older than the database keeps its id, and nobody else gets it.
    ask("update", {{"id", first + 1}});
    // The largest whole number below which a double misses none. Were new ids counted on from the
    // highest one seen, this would use them up; they go on from first + 2 instead.
    ask("update", {{"id", 0x1p53 - 1}});
    // Neither an empty address nor one of zeros tells players apart, so even the same request made
    // twice gives two new ids.
    const List nobody{"", "00:00:00:00:00:00"};
    EXPECT_THAT((std::vector{idOf({}), idOf({}), idOf(nobody), idOf(nobody), idOf({"dd"})}),
                testing::ElementsAre(first + 2, first + 3, first + 4, first + 5, first + 6));
}

TEST_F(ApiTest, DeliversEachGiftOnceAndTheLatestNews) {
    const Map record{{"id", 7}, {"level", 12}};
    const Map load{{"id", 7}, {"user", record}};
    EXPECT_EQ(text("onLoad", load), R"({"gotNews":{"news":""}})");

    sql.runScript("INSERT INTO gifts (player_id, gold) VALUES (7, 1e30), (7, 1e30), (8, 1);"
                  "INSERT INTO news (text) VALUES ('Old'), ('Calm seas')");
    // Both gifts come in one reply as their sum, far beyond a 64-bit integer, and the one for
    // player 8 stays out.
    EXPECT_EQ(text("update", record), R"({"user":{"gold":2e+30}})");
    EXPECT_EQ(text("update", record), R"({"user":{}})");
    EXPECT_EQ(sql.first("SELECT record FROM players").toText(), base::toJson(record));

    sql.run("INSERT INTO gifts (player_id, pearl) VALUES (7, 25)");
    EXPECT_EQ(text("onLoad", load),
              R"({"gotNews":{"news":"Calm seas"},"gotUpdate":{"user":{"pearl":25}}})");
    // The gift went out with the reply before and must not come twice.
    EXPECT_FALSE(ask("onLoad", load)["gotUpdate"]);
    EXPECT_EQ(text("news", {{"id", -1}}), R"({"news":"Calm seas"})");
}

TEST_F(ApiTest, KeepsTheLatestBackupsAndTheOneFurthestAlong) {
    ask("backup", {{"id", 8}, {"backup", backupOf({{"tap_total", 1}})}});
    for (const int taps : {800, 900, 10, 11, 12, 13, 14, 15, 16}) {
        ask("backup", {{"id", 7}, {"backup", backupOf({{"tap_total", taps}})}});
    }
    // The five latest are 12 to 16, and 900 stays as the highest number of taps. 800, 10 and 11
    // have gone, though 800 is the second highest.
    EXPECT_THAT(tapsOfBackups(7), testing::ElementsAre(16, 15, 14, 13, 12, 900));
    EXPECT_THAT(tapsOfBackups(8), testing::ElementsAre(1));

    for (const auto& [age, words] :
         {std::pair{-50, "just now"}, {3600, "1 hour ago"}, {200000, "2 days ago"}}) {
        // A negative age is a backup dated in the future, as after a clock was set back. 200000
        // seconds are about 2.3 days, which is rounded down.
        sql.run("UPDATE backups SET created_at = unixepoch() - ?", {age});
        const Value entry = ask("getBackup", {{"id", 8}})["1"];
        EXPECT_EQ(entry["created_ago"].toText(), words);
        EXPECT_EQ(entry["id"].toNumber(), 1);
    }
}

TEST_F(ApiTest, ListsTheNewestBackupsFirstAsManyAsTheGameReads) {
    // A player's backups by size in KiB, sent the oldest first; the oldest has the most taps. A
    // backup of 512 KiB was kept from before the server took none too large to be listed.
    const struct {
        std::vector<std::size_t> kib;
        std::vector<double> listed;
    } cases[] = {
        {{140, 140, 140, 140, 140, 140}, {15, 14, 13}},
        {{60, 60, 60, 60, 60, 60, 60}, {16, 15, 14, 13, 12, 900}},
        {{12, 140, 140, 240, 240}, {14, 13, 900}},
        {{60, 60, 512}, {11, 900}},
    };
    double id = 10;
    // In the third case the two of 240 KiB make 480, neither of 140 fits any more, but the first
    // of 12 still does. In the first case three of 140 make 420, and the one with the most taps
    // gets no place ahead of newer ones.
    for (const auto& [kib, listed] : cases) {
        for (std::size_t place = 0; place < kib.size(); ++place) {
            const double taps = place == 0 ? 900 : 10 + static_cast<double>(place);
            if (kib[place] < 512) {
                ask("backup", {{"id", id}, {"backup", backupOfSize(kib[place] << 10U, taps)}});
            } else {
                // Goes straight into the table, because the request would refuse this size. It is
                // 20 bytes short of 512 KiB, too little for the fields around it, and must not
                // keep the smaller ones from being listed.
                sql.run("INSERT INTO backups (player_id, taps, backup) VALUES (?, ?, ?)",
                        {id, taps, std::string(524'268, 'A')});
            }
        }
        EXPECT_EQ(tapsOfBackups(id), listed) << "player " << id;
        ++id;
    }
}

TEST_F(ApiTest, TakesNoBackupTooLargeToBeListedAlone) {
    // The largest backup leaves room for the widest id and age around it in 512 KiB. A line break,
    // which Base64 passes over, is two bytes in the reply.
    constexpr std::size_t LARGEST = 524'184;
    // The two characters take four bytes once escaped in JSON. So a text of LARGEST - 4 with the
    // break comes to exactly LARGEST and is taken, while one of LARGEST with the break is four
    // over. Counting the characters received would get the limit wrong.
    const auto broken = [](std::string text) { return text.insert(1000, "\r\n"); };
    const std::pair<std::string, bool> cases[] = {
        {backupOfSize(LARGEST + 4, 1), false},
        {broken(backupOfSize(LARGEST, 2)), false},
        {broken(backupOfSize(LARGEST - 4, 3)), true},
        {backupOfSize(LARGEST, 4), true},
    };
    for (const auto& [text, taken] : cases) {
        const Api::Reply reply = api->handle(
            {{"what", "backup"}},
            {{"json", base::toJson(Map{{"id", 7}, {"backup", text}})}, {"device", "{}"}});
        EXPECT_EQ(reply.status, taken ? 200 : 400) << text.size();
    }
    // Two of them do not fit in one reply: the newest comes.
    EXPECT_THAT(tapsOfBackups(7), testing::ElementsAre(4));

    // Even under the widest id, as old as a backup can be.
    sql.run("INSERT INTO backups (id, player_id, created_at, backup) "
            "VALUES (9223372036854775807, 8, -9223372036854775808, ?)",
            {sql.first("SELECT backup FROM backups WHERE taps = 4")});
    const Value widest = listOfBackups(8);
    ASSERT_EQ(widest.entries().size(), 1);
    const Value& entry = widest.entries().begin()->second;
    EXPECT_EQ(entry["backup"].toText().size(), LARGEST);
    // One byte under the limit. Base64 grows by four characters at a time, so the next larger
    // backup would already go over it.
    EXPECT_EQ(base::toJson(widest).size(), (std::size_t{512} << 10U) - 1);
}

TEST_F(ApiTest, ListsEachOrderOnceAndToItsBuyerAlone) {
    const Map purchase{{"orderId", "A.1"}, {"productId", "pearl1_sp"}, {"purchaseState", 0}};
    ask("savePurchase", {{"id", 7}, {"purchase", purchase}});
    ask("savePurchase", {{"id", 7}, {"purchase", purchase}});
    // The same purchase was sent twice, as a game does that did not see the first reply, and is
    // kept once.
    EXPECT_EQ(ask("onLoad", {{"id", 7}, {"user", Map()}})["gotPurchases"]["purchases"].entries(),
              (Map{{"A.1", purchase}}));
    EXPECT_FALSE(ask("onLoad", {{"id", 8}, {"user", Map()}})["gotPurchases"]);
}

TEST_F(ApiTest, ListsTheOrdersThatTheRecordLacksTheOldestFirstAFewHundredAtATime) {
    // One transaction for all the rows spares SQLite a commit for each.
    sql.transact([&] {
        for (int order = 0; order < 1200; ++order) {
            const std::string orderId = "GPA." + std::to_string(order);
            const Map purchase{{"orderId", orderId},
                               {"productId", "pearl1_sp"},
                               {"purchaseState", 0},
                               {"purchaseTime", 1'767'000'000'000 + order},
                               {"purchaseToken", std::string(150, 't')}};
            sql.run("INSERT INTO purchases (player_id, order_id, purchase) VALUES (7, ?, ?)",
                    {orderId, base::toJson(purchase)});
        }
    });
    sql.run("INSERT INTO gifts (player_id, pearl) VALUES (7, 25)");
    // The store has brought one of them to the device already.
    const auto starts = startsUntilNothingNew(7, {{"GPA.5", 1'767'000'000}});
    // The 1199 orders left come as 400, 400 and 399, and the fourth start brings none.
    ASSERT_EQ(starts.size(), 4);
    std::vector<std::string> inOrder;
    for (const auto& brought : starts) {
        inOrder.insert(inOrder.end(), brought.begin(), brought.end());
    }
    ASSERT_EQ(inOrder.size(), 1199);
    for (std::size_t place = 0; place < inOrder.size(); ++place) {
        // GPA.5 is left out, so from place 5 on each order is one further: place 5 holds GPA.6.
        ASSERT_EQ(inOrder[place], "GPA." + std::to_string(place < 5 ? place : place + 1));
    }
    EXPECT_EQ(starts[0].size(), 400);
    EXPECT_EQ(sql.first("SELECT count(*) FROM gifts WHERE delivered_at IS NULL").toNumber(), 0);
}

TEST_F(ApiTest, OrdersTooLargeForOneReplyComeOverSeveralAndNoneHoldsUpTheRest) {
    const auto save = [&](double id, const std::string& orderId, const Value& padding) {
        ask("savePurchase",
            {{"id", id},
             {"purchase",
              Map{{"orderId", orderId}, {"productId", "pearl2_sp"}, {"padding", padding}}}});
    };
    // Many bytes; many values; and one of more values than the game reads in any reply.
    for (int order = 0; order < 40; ++order) {
        // 40 times 15,000 bytes are 600,000, more than the 524,288 of one reply.
        save(7, "A." + std::to_string(order), std::string(15'000, 'x'));
    }
    for (int order = 0; order < 10; ++order) {
        // Short as text, but 10 times 1500 values are three times what the game reads in one
        // reply.
        save(8, "B." + std::to_string(order), List(1500, 0));
    }
    // Can never be sent, even alone. It is the older of the two, so a server that waited for it to
    // fit would never come to C.1; hence one order is expected for this player.
    save(9, "C.0", List(6000, 0));
    save(9, "C.1", "small");

    const struct {
        double id;
        std::size_t orders;
    } cases[] = {{7, 40}, {8, 10}, {9, 1}};
    // How many starts it takes is left open; what counts is that each reply can be read and that
    // all orders that fit have come in the end.
    for (const auto& [id, orders] : cases) {
        const auto starts = startsUntilNothingNew(id);
        std::size_t brought = 0;
        for (const auto& start : starts) {
            brought += start.size();
        }
        EXPECT_EQ(brought, orders) << id;
    }
}

TEST_F(ApiTest, KeepsNothingForThoseWithoutAnId) {
    // The value -1 stands for a player without an id, so a gift under it belongs to nobody and
    // must not show up in the replies below.
    sql.run("INSERT INTO gifts (player_id, gold) VALUES (-1, 5)");
    // One body with the fields of all the requests, so that each is well formed and the id alone
    // is the reason why nothing is kept.
    const Map body{{"id", -1},
                   {"user", Map()},
                   {"backup", backupOf({})},
                   {"purchase", Map{{"orderId", "A.1"}, {"productId", "pearl1_sp"}}}};
    for (const char* what : {"backup", "savePurchase", "getBackup"}) {
        EXPECT_EQ(text(what, body), "{}");
    }
    EXPECT_EQ(text("update", body), R"({"user":{}})");
    EXPECT_EQ(text("onLoad", body), R"({"gotNews":{"news":""}})");
    // No count can be negative, so a sum of zero means that each table is empty.
    EXPECT_EQ(count("players") + count("backups") + count("purchases"), 0);
}

TEST_F(ApiTest, BoundsTheReportsOfEachKind) {
    // The oldest report of all, but of another kind. It has to survive when the kind "e"
    // overflows, which is why one more than LATEST_REPORTS remains.
    ask("loading", {});
    // Fills the kind "e" to its limit in one statement, so that the next request is the first to
    // push one out.
    sql.run("WITH RECURSIVE n(i) AS (SELECT 1 UNION SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO reports SELECT NULL, 0, 'e', NULL, '', '', '', '', '' FROM n",
            {Store::LATEST_REPORTS});
    // One character over the limit: the text is cut to fit and the report is not refused.
    ask("e", {{"id", 7}}, std::string(Store::MAX_REPORT_TEXT + 1, 'x'));
    EXPECT_EQ(count("reports"), Store::LATEST_REPORTS + 1);
    EXPECT_EQ(sql.first("SELECT length(detail) FROM reports WHERE player_id = 7").toNumber(),
              Store::MAX_REPORT_TEXT);
}

TEST_F(ApiTest, RefusesWhatIsMalformedAndChangesNothing) {
    // 400,000 bytes become about 533,000 characters of Base64, beyond the largest backup that is
    // taken.
    const std::string huge = backupOf({{"padding", std::string(400'000, 'x')}});
    std::string deep = R"({"id":7,"user":)";
    // Well-formed but nested 100,000 deep: a parser that calls itself for each level without a
    // limit would run out of stack.
    for (int depth = 0; depth < 100'000; ++depth) {
        deep += R"({"a":)";
    }
    const std::pair<std::string, std::string> cases[] = {
        {"", "{}"},
        {"drop", "{}"},
        {"loading", ""},
        {"e", "[]"},
        {"e", R"({"id":7)"},
        {"getId", "{}"},
        {"getId", R"({"macs":["aa",5]})"},
        {"onLoad", R"({"id":7})"},
        {"onLoad", R"({"id":-1,"macs":"aa","user":{}})"},
        {"onLoad", deep + "1" + std::string(100'000, '}') + "}"},
        {"update", "{}"},
        {"update", R"({"id":"7 OR 1"})"},
        {"update", R"({"id":7.5})"},
        {"update", R"({"id":1e300})"},
        {"getBackup", R"({"id":0})"},
        {"backup", R"({"id":7})"},
        {"backup", R"({"id":7,"backup":"?"})"},
        {"backup", R"({"id":7,"backup":"AQ=="})"},
        {"backup", R"({"id":7,"backup":")" + huge + "\"}"},
        {"savePurchase", R"({"id":7,"purchase":{"productId":"pearl1_sp"}})"},
    };
    // SQLite changes this number for a connection when another one has committed to the database.
    // The same number after all the requests means that none of them wrote anything.
    const Value before = sql.first("PRAGMA data_version");
    for (const auto& [what, json] : cases) {
        EXPECT_EQ(api->handle({{"what", what}}, {{"json", json}}).status, 400)
            << what << json.substr(0, 60);
    }
    EXPECT_EQ(sql.first("PRAGMA data_version"), before);
}

TEST_F(ApiTest, ARequestThatFailsHalfwayKeepsTheGift) {
    // Without the table the start fails when it comes to the orders. Marking the gift as delivered
    // has to be undone with the rest, or the player would lose it with a reply that never came.
    sql.runScript("INSERT INTO gifts (player_id, gold) VALUES (7, 5); DROP TABLE purchases");
    EXPECT_EQ(api->handle({{"what", "onLoad"}}, {{"json", R"({"id":7,"user":{}})"}}).status, 500);
    // An update has no need of the missing table and so can bring the gift that the failed start
    // kept.
    EXPECT_EQ(text("update", {{"id", 7}}), R"({"user":{"gold":5}})");
}

} // namespace
} // namespace server
