#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace base {

/// The named values of a query string or of a form, in their order.
using FormFields = std::vector<std::pair<std::string, std::string>>;

/// The game server's escaping of free text in a query. ASCII letters, digits and @*_+-./ stay; any
/// other character is %XX up to code 255 and %uXXXX (by UTF-16 unit) above.
std::string escapeText(std::string_view text);
/// The reverse of `escapeText`. A "%" that starts no escape stays as it is.
std::string unescapeText(std::string_view text);

/// As application/x-www-form-urlencoded.
std::string encodeForm(const FormFields& fields);
/// Nothing when the text is not a list of name=value pairs.
std::optional<FormFields> decodeForm(std::string_view text);

} // namespace base
