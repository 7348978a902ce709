/*
 * Runs the server process until SIGTERM or SIGINT arrives. main turns the arguments into Options,
 * exits with 2 and a usage line if they do not fit, and otherwise hands them to serve. serve holds
 * the API and the HTTP server as locals, so its return after the signal tears both down, while an
 * exception ends the process with 1.
 */
#include "server/HttpServer.h"

#include <fmt/core.h>

#include <charconv>
#include <csignal>
#include <span>

namespace {

struct Options {
    std::string database;
    std::string host = "127.0.0.1";
    std::uint16_t port = 8717;
};

/// HOST:PORT, with an IPv6 host in brackets.
bool readAddress(std::string_view address, Options& options) {
    // The last colon parts host from port, so "[::1]:8717" gives the host "[::1]" and the port
    // "8717".
    const std::size_t colon = address.rfind(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    std::string_view host = address.substr(0, colon);
    if (host.starts_with('[') && host.ends_with(']')) {
        host = host.substr(1, host.size() - 2);
    }
    options.host = host;
    const char* end = address.data() + address.size();
    // An empty port, one above 65535 or trailing characters fail here. options.host is already
    // overwritten by then, so the caller must drop the options on false.
    const auto [rest, error] = std::from_chars(address.data() + colon + 1, end, options.port);
    return !host.empty() && error == std::errc() && rest == end;
}

std::optional<Options> readOptions(std::span<char*> arguments) {
    Options options;
    for (; arguments.size() >= 2; arguments = arguments.subspan(2)) {
        const std::string_view name = arguments[0];
        if (name == "--database") {
            options.database = arguments[1];
        } else if (name != "--listen" || !readAddress(arguments[1], options)) {
            return std::nullopt;
        }
    }
    if (!arguments.empty() || options.database.empty()) {
        return std::nullopt;
    }
    return options;
}

void serve(const Options& options) {
    // Blocked before any thread starts, so that they all leave the signals to this one.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    server::Api api(options.database);
    // Declared after api, which it uses, so that it is destroyed first.
    const server::HttpServer http(api, options.host, options.port);
    fmt::print("Listening on {}:{}\n", options.host, http.port());
    // A piped stdout is buffered, and sigwait would hold the line back until exit.
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
}

} // namespace

int main(int argc, char** argv) {
    try {
        const auto options = readOptions({argv + 1, argv + argc});
        if (!options) {
            std::fputs("Usage: tidewell-server --database FILE [--listen HOST:PORT]\n", stderr);
            return 2;
        }
        serve(*options);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tidewell-server: %s\n", error.what());
        return 1;
    }
}
