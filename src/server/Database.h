#pragma once

#include "base/Value.h"

#include <filesystem>
#include <functional>
#include <memory>

struct sqlite3;

namespace server {

/// An open database file, for one thread at a time. Whatever fails throws `base::Error`.
class Database {
public:
    using Rows = std::vector<base::List>;

    /// Creates the file when it is missing. ":memory:" is a database without one.
    explicit Database(const std::filesystem::path& file);

    /// Runs one statement. Parameters and columns are nulls, numbers and texts.
    Rows run(const char* sql, const base::List& parameters = {});
    /// The first column of the first row; null when there is none.
    base::Value first(const char* sql, const base::List& parameters = {});
    /// Runs several statements that take no parameters.
    void runScript(const char* sql);

    /// Keeps everything that `work` changes, or nothing if it throws.
    void transact(const std::function<void()>& work);

private:
    void check(int result) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection;
};

} // namespace server
