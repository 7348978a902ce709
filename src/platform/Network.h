#pragma once

#include "base/Url.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct HttpPost {
    std::string url;
    base::FormFields form;
    /// The request fails after this long without data.
    int idleTimeoutMs = 5000;
};

struct NetworkInterface {
    std::string displayName;
    /// As "AA:BB:CC:DD:EE:FF"; empty when it has none.
    std::string hardwareAddress;
};

/// Requests never block, and their answers arrive between frames, also while the application is
/// inactive, and never from inside the call that sent them.
class Network {
public:
    /// Given the reply's body; nothing for any failure, an HTTP error status included.
    using ReplyHandler = std::function<void(std::optional<std::string>)>;

    virtual ~Network() = default;

    /// The handler may be empty.
    virtual void post(HttpPost request, ReplyHandler onReply) = 0;
    /// Finds out once whether an address answers with success.
    virtual void probe(const std::string& url, std::function<void(bool reachable)> onStatus) = 0;
    virtual std::vector<NetworkInterface> interfaces() const = 0;
};

} // namespace platform
