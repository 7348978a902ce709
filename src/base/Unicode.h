#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Texts are UTF-8 everywhere. Bytes that are not count as one U+FFFD each.
namespace base {

std::u32string toCodePoints(std::string_view text);
std::string toUtf8(std::u32string_view codePoints);

/// The number of characters, not of bytes.
std::size_t characterCount(std::string_view text);

/// In capitals, by the rules of a language ("tr" keeps the dot on its I).
std::string toUpper(std::string_view text, std::string_view language = {});
/// With only its first character in capitals.
std::string toUpperFirst(std::string_view text, std::string_view language = {});
/// With only the letters A to Z in lower case.
std::string toLowerAscii(std::string_view text);

/// The pieces between the separators, empty ones included.
std::vector<std::string_view> split(std::string_view text, char separator);

/// With the first occurrence of `search` replaced, if there is one.
std::string replaceFirst(std::string text, std::string_view search, std::string_view replacement);
/// With every occurrence of `search` replaced.
std::string replaceAll(std::string_view text, std::string_view search,
                       std::string_view replacement);

} // namespace base
