#pragma once

#include "platform/Network.h"
#include "platform/desktop/Descriptor.h"

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

namespace desktop {

/// HTTP on a thread of its own, which starts with the first request: neither a name look-up nor a
/// TLS handshake holds up a frame. Handlers never leave the main thread.
class CurlNetwork final : public platform::Network {
public:
    CurlNetwork();
    /// Gives what is still under way a moment to get out. No handler is called.
    ~CurlNetwork() override;

    void post(platform::HttpPost request, ReplyHandler onReply) override;
    void probe(const std::string& url, std::function<void(bool)> onStatus) override;
    std::vector<platform::NetworkInterface> interfaces() const override;

    /// Calls the handlers of the requests that have ended.
    void deliver();

private:
    using Id = std::uint64_t;

    struct Request {
        Id id = 0;
        std::string url;
        std::optional<std::string> form;
        std::chrono::milliseconds idleTimeout{};
    };

    struct Reply {
        Id id = 0;
        std::optional<std::string> body;
    };

    void send(Request request, ReplyHandler onReply);
    void work();

    template <class Item>
    std::vector<Item> takeAll(std::vector<Item>& queue);

    std::map<Id, ReplyHandler> handlers;
    Id lastId = 0;

    /// Guards the two queues.
    std::mutex mutex;
    std::vector<Request> requests;
    std::vector<Reply> replies;
    std::atomic<bool> closing = false;
    /// Wakes the worker. Unlike curl's own means, it is there before curl has started.
    Descriptor bell;
    std::thread worker;
};

} // namespace desktop
