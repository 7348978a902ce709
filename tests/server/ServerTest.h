#pragma once

#include "base/Amf3.h"
#include "base/Base64.h"
#include "server/Api.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace server {

/// A server on a fresh database file, and an operator's own connection to that file.
class ServerTest : public testing::Test {
protected:
    ~ServerTest() override { std::filesystem::remove(file); }

    static std::string backupOf(const base::Map& record) {
        return base::encodeBase64(base::encodeAmf3(record));
    }

    double count(const std::string& table) {
        return sql.first(("SELECT count(*) FROM " + table).c_str()).toNumber();
    }

    std::filesystem::path file =
        testing::TempDir() + "tidewell-server-" + std::to_string(getpid()) + ".db";
    std::optional<Api> api{std::in_place, file};
    Database sql{file};
};

} // namespace server
