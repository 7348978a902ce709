/*
 * Runs a real HTTP server over the fixture's Api and talks to it through an HTTP client on the
 * loopback address. Requests go through the client, while the inherited database connection locks
 * the file or checks what was stored. The tests cover the probe, the fidelity of posted data, the
 * statuses of refused requests and the ownership of a port.
 */
#include "server/HttpServer.h"

#include "ServerTest.h"
#include "base/Error.h"
#include "base/Json.h"

#include <httplib.h>

namespace server {
namespace {

constexpr const char* FORM = "application/x-www-form-urlencoded";

class HttpServerTest : public ServerTest {
protected:
    // Queries must reach the server exactly as written, so a test escapes its own values; a second
    // escaping would turn %20 into %2520.
    HttpServerTest() { client.set_url_encode(false); }

    static std::string path(const std::string& query) { return "/api/api.php?what=" + query; }
    // No answer at all gives 0, which matches no HTTP status.
    static int statusOf(const httplib::Result& result) { return result ? result->status : 0; }

    httplib::Result post(const std::string& query, const base::Map& body) {
        return client.Post(path(query), base::encodeForm({{"json", base::toJson(body)}}), FORM);
    }

    // Declared before the client, which needs the port that this server got.
    HttpServer http{*api};
    httplib::Client client{"127.0.0.1", http.port()};
};

TEST_F(HttpServerTest, AnswersTheProbeByAnyMethodWhileTheDatabaseIsBusy) {
    // The lock is held by another connection than the Api's, so a probe that needed the database
    // could not succeed.
    sql.run("BEGIN EXCLUSIVE");
    EXPECT_EQ(statusOf(client.Get(path("check"))), 200);
    EXPECT_EQ(statusOf(client.Head(path("check"))), 200);
    EXPECT_EQ(statusOf(client.Post(path("check"))), 200);
}

TEST_F(HttpServerTest, CarriesLargeFormsAndEscapedTextsUnchanged) {
    const std::string backup = backupOf({{"padding", std::string(300'000, '\x7f')}});
    EXPECT_EQ(statusOf(post("backup", {{"id", 7}, {"backup", backup}})), 200);
    const auto list = post("getBackup", {{"id", 7}});
    ASSERT_EQ(statusOf(list), 200);
    EXPECT_TRUE(base::parseJson(list->body).value()["1"]["backup"].toText() == backup);

    // An unescaped + would be read as a space, & would end the value and # would cut off the
    // query.
    const std::string detail = "a+b & #c?\n100% é 魚 🐟'); --";
    EXPECT_EQ(statusOf(post("e&what2=" + base::escapeText(detail) + "&air=1&v=1.0", {})), 200);
    EXPECT_EQ(sql.first("SELECT detail FROM reports WHERE version = '1.0'").toText(), detail);
}

TEST_F(HttpServerTest, RefusesWhatTheGameWouldNotSend) {
    // The prefix puts the body ten bytes over the limit.
    const std::string huge = "json={}&x=" + std::string(HttpServer::MAX_BODY_SIZE, 'x');
    EXPECT_EQ(statusOf(client.Post(path("e"), huge, FORM)), 413);
    EXPECT_EQ(statusOf(client.Post(path("e"), "no form", FORM)), 400);
    EXPECT_EQ(statusOf(client.Post(path("e"), "", "multipart/form-data; boundary=x")), 415);
    EXPECT_EQ(statusOf(client.Get(path("e&json={}"))), 400);
    EXPECT_EQ(statusOf(client.Delete(path("check"))), 405);
    EXPECT_EQ(statusOf(client.Get("/?what=check")), 404);
    const std::string longDetail = "&what2=" + std::string(8 << 10, 'x');
    // Any 4xx will do: 414 / 100 is 4, while a missing answer gives 0 and fails.
    EXPECT_EQ(statusOf(post("e" + longDetail, {})) / 100, 4);

    // The server may hang up on a chunked body before the client has read the status.
    const auto inChunks = [&huge](std::size_t /*offset*/, httplib::DataSink& sink) {
        sink.write(huge.data(), huge.size());
        sink.done();
        return true;
    };
    EXPECT_NE(statusOf(client.Post(path("e"), inChunks, FORM)), 200);
    // None of the refused requests may have left a row behind.
    EXPECT_EQ(count("reports"), 0);
}

TEST_F(HttpServerTest, APortServesOneServerAtATime) {
    EXPECT_THROW(HttpServer(*api, "127.0.0.1", http.port()), base::Error);
    // The temporary server is gone at the end of this statement, so its port is free for the next
    // line.
    const int released = HttpServer(*api).port();
    EXPECT_EQ(HttpServer(*api, "127.0.0.1", released).port(), released);
}

} // namespace
} // namespace server
