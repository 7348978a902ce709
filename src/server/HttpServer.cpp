#include "server/HttpServer.h"

#include "base/Error.h"
#include "server/Request.h"

#include <fmt/core.h>
#include <httplib.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace server {

namespace {

using Routing = httplib::Server::HandlerResponse;

constexpr const char* PATH = "/api/api.php";
/// A silent peer holds a thread, and the shutdown, for no longer than this.
constexpr time_t PATIENCE_SECONDS = 2;

/// The library, with room for a burst of connections: its own queue holds five, and a sixth
/// would be tried again only after a second.
class Listener final : public httplib::Server {
public:
    void lengthenQueue() { ::listen(svr_sock_, SOMAXCONN); }
};

/// The reply to a request whose body is not to be read, if it is one.
std::optional<Api::Reply> answerAtOnce(Api& api, const httplib::Request& request) {
    if (request.path != PATH) {
        return Api::Reply::error(404, "there is nothing here");
    }
    if (request.method != "POST" && request.method != "GET" && request.method != "HEAD") {
        return Api::Reply::error(405, "the method is not POST");
    }
    if (request.is_multipart_form_data()) {
        return Api::Reply::error(415, "the form is not URL-encoded");
    }
    const bool hasBody =
        request.has_header("Content-Length") || request.has_header("Transfer-Encoding");
    if (request.method != "POST" || !hasBody) {
        return api.handle(queryFields(request.target), {});
    }
    return std::nullopt;
}

/// Reads the form itself, as the library takes none above 8 KB and does not bound chunked bodies.
Api::Reply answerForm(Api& api, const httplib::Request& request, const httplib::Response& response,
                      const httplib::ContentReader& read) {
    std::string body;
    const bool whole = read([&body](const char* data, std::size_t size) {
        return body.append(data, size).size() <= HttpServer::MAX_BODY_SIZE;
    });
    if (body.size() > HttpServer::MAX_BODY_SIZE || response.status == 413) {
        return Api::Reply::error(413, "the request is too large");
    }
    const auto form = whole ? base::decodeForm(body) : std::nullopt;
    return form ? api.handle(queryFields(request.target), *form)
                : Api::Reply::error(400, "the body is not a form");
}

void send(const Api::Reply& reply, httplib::Response& response) {
    response.status = reply.status;
    response.set_content(reply.body, "application/json");
}

void route(httplib::Server& http, Api& api) {
    http.set_pre_routing_handler(
        [&api](const httplib::Request& request, httplib::Response& response) {
            const auto reply = answerAtOnce(api, request);
            if (reply) {
                send(*reply, response);
            }
            return reply ? Routing::Handled : Routing::Unhandled;
        });
    http.Post(PATH, [&api](const httplib::Request& request, httplib::Response& response,
                           const httplib::ContentReader& read) {
        send(answerForm(api, request, response, read), response);
    });
}

void configure(httplib::Server& http) {
    http.set_payload_max_length(HttpServer::MAX_BODY_SIZE);
    // One request to a connection, so that a body left unread is never taken for the next.
    http.set_keep_alive_max_count(1);
    http.set_keep_alive_timeout(PATIENCE_SECONDS);
    http.set_read_timeout(PATIENCE_SECONDS);
    http.set_write_timeout(PATIENCE_SECONDS);
    http.set_tcp_nodelay(true);
    // The library's own choice, SO_REUSEPORT, would let two servers share a port unnoticed.
    http.set_socket_options([](socket_t socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
}

} // namespace

HttpServer::HttpServer(Api& api, const std::string& host, int port) : boundPort(port) {
    auto server = std::make_unique<Listener>();
    configure(*server);
    route(*server, api);

    errno = 0;
    if (port == 0) {
        boundPort = server->bind_to_any_port(host);
    } else if (!server->bind_to_port(host, port)) {
        boundPort = -1;
    }
    if (boundPort < 0) {
        const bool fromSocket = errno == EADDRINUSE || errno == EADDRNOTAVAIL || errno == EACCES;
        const std::string reason =
            fromSocket ? std::generic_category().message(errno) : "No such address";
        throw base::Error(fmt::format("cannot listen on {}:{}: {}", host, port, reason),
                          base::Error::Kind::Io);
    }
    server->lengthenQueue();
    http = std::move(server);

    // The library ignores a stop that comes before its loop runs. The loop starts by asking for
    // its threads.
    const auto running = std::make_shared<std::atomic_flag>();
    http->new_task_queue = [running, makeThreads = http->new_task_queue] {
        running->test_and_set();
        running->notify_one();
        return makeThreads();
    };
    listener = std::thread([this] { http->listen_after_bind(); });
    running->wait(false);
}

HttpServer::~HttpServer() {
    http->stop();
    listener.join();
}

} // namespace server
