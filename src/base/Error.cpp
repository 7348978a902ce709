#include "base/Error.h"

#include <fmt/core.h>

namespace base {

Error::Error(const std::string& message, Kind kind, Origin origin)
    : std::runtime_error(message), errorKind(kind), origin(origin) {}

std::string Error::name() const {
    switch (errorKind) {
    case Kind::Type:
        return "TypeError";
    case Kind::Syntax:
        return "SyntaxError";
    case Kind::Io:
        return "IOError";
    case Kind::General:
        break;
    }
    return "Error";
}

std::string Error::stack() const {
    // The folders may be those of the machine that built the game.
    const std::string_view path = origin.file;
    return fmt::format("at {} ({}:{})", origin.function, path.substr(path.rfind('/') + 1),
                       origin.line);
}

} // namespace base
