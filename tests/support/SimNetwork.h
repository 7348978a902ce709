#pragma once

#include "platform/Network.h"
#include "support/Inbox.h"

namespace sim {

/// A network on which nothing can be reached until a test serves it.
class SimNetwork final : public platform::Network {
public:
    /// Gives the body of the reply, or nothing for a failure. It is asked as the request is sent.
    using Handler = std::function<std::optional<std::string>(const platform::HttpPost&)>;

    explicit SimNetwork(Inbox& inbox) : inbox(inbox) {}

    void post(platform::HttpPost request, ReplyHandler onReply) override;
    void probe(const std::string& url, std::function<void(bool)> onStatus) override;
    std::vector<platform::NetworkInterface> interfaces() const override { return adapters; }

    /// Makes the network reachable, with this at its other end.
    void serve(Handler server);

    bool reachable = false;
    Handler handler;
    /// A reply that takes longer than its request's idle timeout fails at that timeout.
    double latencySeconds = 0;
    std::vector<platform::NetworkInterface> adapters{{"Wi-Fi", "0A:1B:2C:3D:4E:5F"}};

    /// All that was sent, whether or not it arrived.
    std::vector<platform::HttpPost> posts;
    std::vector<std::string> probes;

private:
    Inbox& inbox;
};

} // namespace sim
