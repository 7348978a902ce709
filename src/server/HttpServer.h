#pragma once

#include "server/Api.h"

#include <thread>

namespace httplib {
class Server;
} // namespace httplib

namespace server {

/// Serves an `Api` over HTTP on threads of its own, from its construction to its destruction,
/// which lets the requests under way finish. The `Api` outlives it.
class HttpServer {
public:
    static constexpr std::size_t MAX_BODY_SIZE = std::size_t{2} << 20U;

    /// Port 0 picks a free one. Throws `base::Error` when it cannot listen there.
    explicit HttpServer(Api& api, const std::string& host = "127.0.0.1", int port = 0);
    ~HttpServer();

    int port() const { return boundPort; }

private:
    std::unique_ptr<httplib::Server> http;
    int boundPort = 0;
    std::thread listener;
};

} // namespace server
