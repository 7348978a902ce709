#pragma once

#include <stdexcept>
#include <string>

namespace base {

/// A place in the source. It stands in for `std::source_location`, which Clang 14 cannot parse.
struct Origin {
    static Origin current(const char* function = __builtin_FUNCTION(),
                          const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        return {function, file, line};
    }

    const char* function = "";
    const char* file = "";
    int line = 0;
};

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
                   Origin origin = Origin::current());

    Kind kind() const { return errorKind; }
    /// "Error", "TypeError", "SyntaxError" or "IOError".
    std::string name() const;
    /// The function, file name and line that raised it.
    std::string stack() const;

private:
    Kind errorKind;
    Origin origin;
};

} // namespace base
