#pragma once

#include <source_location>
#include <stdexcept>
#include <string>

namespace base {

/// A failure that the application can report and survive. It remembers where it was raised.
class Error : public std::runtime_error {
public:
    enum class Kind {
        General,
        Type,   ///< a value was missing or of the wrong shape
        Syntax, ///< a text or a byte sequence is not in the format it should be
        Io,
    };

    explicit Error(const std::string& message, Kind kind = Kind::General,
                   std::source_location origin = std::source_location::current());

    Kind kind() const { return errorKind; }
    /// "Error", "TypeError", "SyntaxError" or "IOError".
    std::string name() const;
    /// The function, file name and line that raised it.
    std::string stack() const;

private:
    Kind errorKind;
    std::source_location origin;
};

} // namespace base
