/*
 * Wraps one SQLite connection so that callers pass and receive `base::Value` lists and see
 * failures as exceptions. `run` is the core: it prepares a statement, binds its parameters, steps
 * it to the end and copies the rows out. `first` and `transact` build on it, while `runScript`
 * hands its text to SQLite directly. Result codes go through `check`, which reads the message from
 * the connection and throws.
 */
#include "server/Database.h"

#include "base/Error.h"

#include <sqlite3.h>

namespace server {

namespace {

/// How long an operator's own statement may hold the file. The game waits for 5 s.
constexpr int BUSY_TIMEOUT_MS = 2000;

int bindValue(sqlite3_stmt* statement, int position, const base::Value& value) {
    if (const std::string* text = value.text()) {
        // SQLITE_STATIC makes SQLite keep the pointer and copy nothing, so the text must outlive
        // the stepping. It does, as `run` holds the parameter list until it returns.
        return sqlite3_bind_text64(statement, position, text->data(), text->size(), SQLITE_STATIC,
                                   SQLITE_UTF8);
    }
    if (const double* number = value.number()) {
        return sqlite3_bind_double(statement, position, *number);
    }
    // A value that is neither text nor number, such as a list, is stored as NULL.
    return sqlite3_bind_null(statement, position);
}

base::Value readColumn(sqlite3_stmt* statement, int column) {
    const int type = sqlite3_column_type(statement, column);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        // Integers become doubles too, so one above 2^53 may come back rounded.
        return sqlite3_column_double(statement, column);
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) {
        return {};
    }
    // The size is asked for after the text, because fetching the text may convert the column and
    // change its length.
    return std::string(text, sqlite3_column_bytes(statement, column));
}

} // namespace

Database::Database(const std::filesystem::path& file) : connection(nullptr, sqlite3_close) {
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(file.c_str(), &opened);
    // SQLite usually hands out a connection even when opening fails. Owning it before the check
    // lets `check` read its message and still gets it closed.
    connection.reset(opened);
    check(result);
    sqlite3_busy_timeout(opened, BUSY_TIMEOUT_MS);
}

Database::Rows Database::run(const char* sql, const base::List& parameters) {
    sqlite3_stmt* prepared = nullptr;
    check(sqlite3_prepare_v2(connection.get(), sql, -1, &prepared, nullptr));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(prepared, sqlite3_finalize);

    int position = 0;
    for (const base::Value& parameter : parameters) {
        // SQLite counts parameters from 1, hence the increment before use.
        check(bindValue(prepared, ++position, parameter));
    }

    Rows rows;
    int result = SQLITE_OK;
    while ((result = sqlite3_step(prepared)) == SQLITE_ROW) {
        base::List& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(prepared); ++column) {
            row.push_back(readColumn(prepared, column));
        }
    }
    check(result);
    return rows;
}

base::Value Database::first(const char* sql, const base::List& parameters) {
    const Rows rows = run(sql, parameters);
    // A NULL in that column and a missing row look the same to the caller.
    return rows.empty() ? base::Value() : rows.front().front();
}

void Database::runScript(const char* sql) {
    check(sqlite3_exec(connection.get(), sql, nullptr, nullptr, nullptr));
}

void Database::transact(const std::function<void()>& work) {
    // IMMEDIATE takes the write lock at once, so waiting for another writer happens here and not
    // halfway through `work`. It stands outside the try because a failed BEGIN leaves nothing to
    // roll back. Calls cannot be nested: SQLite refuses a BEGIN inside a transaction.
    run("BEGIN IMMEDIATE");
    try {
        work();
        run("COMMIT");
    } catch (...) {
        // Unchecked: some failures have rolled back already.
        sqlite3_exec(connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void Database::check(int result) const {
    if (result != SQLITE_OK && result != SQLITE_DONE) {
        throw base::Error(std::string("the database cannot be used: ") +
                              sqlite3_errmsg(connection.get()),
                          base::Error::Kind::Io);
    }
}

} // namespace server
