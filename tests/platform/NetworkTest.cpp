/*
 * Runs CurlNetwork against a local HTTP server that each test starts and stops, and checks
 * listAdapters on a made-up device tree. Handlers answer on the server's threads, while the test
 * thread sends requests and then calls deliverUntil until the callbacks have come. The two sides
 * share the echo counter and a future that lets hanging handlers go when the fixture is destroyed.
 */
#include "Fixtures.h"
#include "platform/desktop/Adapters.h"
#include "platform/desktop/CurlNetwork.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <future>

namespace desktop {
namespace {

using namespace std::chrono_literals;
using httplib::Request;
using httplib::Response;

class NetworkTest : public testing::Test {
protected:
    NetworkTest() {
        server.Get("/up", [](const Request&, Response&) {});
        server.Post("/echo", [this](const Request& request, Response& response) {
            ++echoes;
            response.body = request.get_param_value("text");
        });
        server.Post("/silent", [this](const Request&, Response&) { testEnded.wait(); });
        // Sends 15 bytes about 100 ms apart, some 1.5 s in all, so the whole answer outlasts a
        // timeout of one second while no single gap comes near it.
        server.Post("/slow", [](const Request&, Response& response) {
            response.set_content_provider(15, "text/plain", [](size_t, size_t, auto& sink) {
                std::this_thread::sleep_for(100ms);
                return sink.write("x", 1);
            });
        });
        // Promises nine bytes and sends one: at offset 1 the provider returns false, which ends
        // the connection in the middle of the body.
        server.Post("/cut", [](const Request&, Response& response) {
            response.set_content_provider(9, "text/plain", [](size_t at, size_t, auto& sink) {
                return at == 0 && sink.write("x", 1);
            });
        });
        server.Post("/endless", [](const Request&, Response& response) {
            response.set_chunked_content_provider("text/plain", [](size_t, auto& sink) {
                return sink.write(std::string(65536, 'x').data(), 65536);
            });
        });
        server.set_keep_alive_max_count(1);
        origin = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
        listener = std::thread([this] { server.listen_after_bind(); });
        // httplib's stop does nothing to a server that is not running yet, and the join in the
        // destructor would then wait for good.
        while (!server.is_running()) {
            std::this_thread::yield();
        }
    }

    ~NetworkTest() override {
        // Comes before the stop, because the listener ends only when its workers do, and a
        // "/silent" handler holds its worker until this value is set.
        endOfTest.set_value();
        server.stop();
        listener.join();
    }

    // The outer optional tells whether the callback has run and the inner one is its reply. A post
    // must not call back by itself, hence the check that nothing has come before deliverUntil.
    std::optional<std::string> ask(platform::HttpPost request) {
        std::optional<std::optional<std::string>> answer;
        network.post(std::move(request), [&](auto reply) { answer.emplace(reply); });
        EXPECT_FALSE(answer);
        EXPECT_TRUE(deliverUntil(network, [&] { return answer.has_value(); }));
        return answer.value_or(std::nullopt);
    }

    Variable deadProxy{"http_proxy", "http://127.0.0.1:1"};
    Variable noExceptions{"no_proxy", "example.invalid"};
    std::promise<void> endOfTest;
    std::shared_future<void> testEnded = endOfTest.get_future();
    std::atomic<int> echoes = 0;
    httplib::Server server;
    std::thread listener;
    std::string origin;
    CurlNetwork network;
};

TEST_F(NetworkTest, PostsAFormWhileAnotherRequestHangs) {
    network.post({origin + "/silent", {}, 60'000}, [](auto) { ADD_FAILURE(); });
    network.post({origin + "/echo"}, nullptr);
    // Sent unescaped, the plus would be read as a space and the ampersand would end the field.
    EXPECT_EQ(ask({origin + "/echo", {{"text", "a+b & é"}}}), "a+b & é");
}

TEST_F(NetworkTest, EveryFailureGivesNothing) {
    for (const std::string& url :
         std::vector<std::string>{origin + "/unknown", origin + "/cut", origin + "/endless",
                                  "http://127.0.0.1:1/", "file:///dev/null", "not an address"}) {
        EXPECT_EQ(ask({url}), std::nullopt) << url;
    }
}

TEST_F(NetworkTest, TheTimeoutCountsSilenceOnly) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ask({origin + "/silent", {}, 200}), std::nullopt);
    // The lower bound shows that the request waited out its time and did not fail at once for some
    // other reason.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
    EXPECT_EQ(ask({origin + "/slow", {}, 1000}), std::string(15, 'x'));
}

TEST_F(NetworkTest, ProbesAskForSuccess) {
    std::map<std::string, bool> answers;
    for (const std::string path : {"/up", "/unknown"}) {
        network.probe(origin + path, [&answers, path](bool status) { answers[path] = status; });
    }
    ASSERT_TRUE(deliverUntil(network, [&] { return answers.size() == 2; }));
    EXPECT_TRUE(answers["/up"]);
    EXPECT_FALSE(answers["/unknown"]);
}

TEST_F(NetworkTest, ALastRequestStillGetsOut) {
    // The temporary network is destroyed at the end of this statement: its request must still
    // reach the server, but its callback must not run.
    CurlNetwork().post({origin + "/echo"}, [](auto) { ADD_FAILURE(); });
    EXPECT_TRUE(deliverUntil(network, [&] { return echoes == 1; }));
}

TEST(Adapters, AreNamedByTheirKind) {
    const ScratchFolder sysfs;
    for (const std::string name : {"br0", "enp3s0", "wlp2s0"}) {
        sysfs.write(name + "/type", "1\n");
        sysfs.write(name + "/address", "0a:1b:2c:3d:4e:5f\n");
    }
    // What has a "device" entry is listed by kind, as Wi-Fi where uevent says wlan and as Ethernet
    // otherwise; br0 has none and keeps its own name.
    sysfs.write("enp3s0/device", "");
    sysfs.write("wlp2s0/device", "");
    sysfs.write("wlp2s0/uevent", "DEVTYPE=wlan\nINTERFACE=wlp2s0\n");
    sysfs.write("lo/type", "772\n");
    sysfs.write("tun0/address", "\n");

    std::string list;
    for (const auto& [name, address] : listAdapters(sysfs.path)) {
        list += name + "=" + address + " ";
    }
    EXPECT_EQ(list,
              "br0=0A:1B:2C:3D:4E:5F Ethernet=0A:1B:2C:3D:4E:5F tun0= Wi-Fi=0A:1B:2C:3D:4E:5F ");
}

} // namespace
} // namespace desktop
