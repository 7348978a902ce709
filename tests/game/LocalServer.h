#pragma once

#include "platform/Network.h"
#include "server/Api.h"
#include "server/Database.h"
#include "server/Request.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

namespace game::testing {

/// The game server in the test's own process, on a fresh database that the test can also reach
/// as the server's operator. It answers the phone's requests as the real one does over HTTP.
class LocalServer {
public:
    explicit LocalServer(const std::string& name)
        : file(::testing::TempDir() + "tidewell-" + name + "-" + std::to_string(getpid()) + ".db") {
        std::filesystem::remove(file);
        api.emplace(file);
        sql.emplace(file);
    }
    ~LocalServer() {
        sql.reset();
        api.reset();
        std::filesystem::remove(file);
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    /// The body of the reply, or nothing where the server refuses the request.
    std::optional<std::string> answer(const platform::HttpPost& post) {
        const server::Api::Reply reply = api->handle(server::queryFields(post.url), post.form);
        return reply.status == 200 ? std::optional(reply.body) : std::nullopt;
    }

    /// The database as its operator sees it.
    server::Database& database() { return *sql; }

private:
    std::filesystem::path file;
    std::optional<server::Api> api;
    std::optional<server::Database> sql;
};

} // namespace game::testing
