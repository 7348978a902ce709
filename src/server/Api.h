#pragma once

#include "base/Url.h"
#include "server/Store.h"

#include <mutex>

namespace server {

/// The operations that the game asks for, apart from HTTP. Any thread may call it. Each request is
/// one transaction, so one that is refused or fails changes nothing.
class Api {
public:
    struct Reply {
        int status = 200;
        /// A JSON object. With any status but 200 it holds `error`.
        std::string body;

        static Reply error(int status, std::string_view reason);
    };

    /// Throws `base::Error` when the file cannot be used as a database.
    explicit Api(const std::filesystem::path& databaseFile);

    /// Takes the fields decoded.
    Reply handle(const base::FormFields& query, const base::FormFields& form);

private:
    std::mutex mutex;
    Database database;
    Store store;
};

} // namespace server
