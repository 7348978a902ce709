#pragma once

#include "base/Url.h"
#include "server/Store.h"

#include <stdexcept>

namespace server {

/// Says what is wrong with a request. It is answered with status 400.
class BadRequest : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The envelope that all operations share. Whatever is malformed throws `BadRequest`.
class Request {
public:
    Request(const base::FormFields& query, const base::FormFields& form);

    /// The `json` field: always a map.
    const base::Value& body() const { return json; }
    /// Nothing for -1, the id of all who have none yet.
    std::optional<PlayerId> player() const;
    /// The entries of `macs` that can tell one player from another.
    std::vector<std::string> identifiers() const;
    Store::Report asReport() const;

private:
    base::Value json;
    /// Without the player.
    Store::Report report;
};

/// Empty when there is no such field.
std::string_view fieldOf(const base::FormFields& fields, std::string_view name);

/// The query of a request's target, with the values unescaped as the game escapes them, which is
/// not a form's way: "+" is itself, and %E9 is a character, not a byte.
base::FormFields queryFields(std::string_view target);

} // namespace server
