/*
 * Decodes, encodes, cases, splits and replaces UTF-8 text. Whatever needs whole characters takes
 * them through `takeCharacter`, so that malformed bytes are treated alike in counting, decoding
 * and capitals. Splitting, replacing and ASCII lower case compare bytes directly, which cannot hit
 * the middle of a character, as an ASCII byte never occurs inside a longer UTF-8 sequence.
 */
#include "base/Unicode.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>

namespace base {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

/// Takes the first character off a text that is not empty.
char32_t takeCharacter(std::string_view& text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    // The macro works with `int` offsets. Showing it no more than one character's bytes keeps the
    // cast in range for a text of any size.
    const auto available = static_cast<int>(std::min<std::size_t>(text.size(), U8_MAX_LENGTH));
    int length = 0;
    UChar32 code = 0;
    U8_NEXT(bytes, length, available, code);
    // `U8_NEXT` may step over several bytes of a broken sequence. Only one is removed, so E2 82
    // without its third byte gives two replacements.
    text.remove_prefix(code < 0 ? 1 : length);
    return code < 0 ? REPLACEMENT : static_cast<char32_t>(code);
}

} // namespace

std::u32string toCodePoints(std::string_view text) {
    std::u32string codePoints;
    codePoints.reserve(text.size());
    while (!text.empty()) {
        codePoints += takeCharacter(text);
    }
    return codePoints;
}

std::string toUtf8(std::u32string_view codePoints) {
    std::string text;
    text.reserve(codePoints.size());
    for (const char32_t code : codePoints) {
        // `U8_APPEND_UNSAFE` checks nothing, so surrogates and codes past the last code point have
        // to be replaced beforehand.
        const bool isCharacter = code <= 0x10FFFF && !U_IS_SURROGATE(code);
        std::array<std::uint8_t, U8_MAX_LENGTH> bytes{};
        int length = 0;
        U8_APPEND_UNSAFE(bytes, length, isCharacter ? code : REPLACEMENT);
        text.append(bytes.begin(), bytes.begin() + length);
    }
    return text;
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (; !text.empty(); ++count) {
        takeCharacter(text);
    }
    return count;
}

std::string toUpper(std::string_view text, std::string_view language) {
    std::string capitals;
    // The round trip through code points puts U+FFFD for each bad byte before ICU sees the text.
    // The result can be longer than the input, as "ß" becomes "SS".
    return icu::UnicodeString::fromUTF8(toUtf8(toCodePoints(text)))
        .toUpper(icu::Locale(std::string(language).c_str()))
        .toUTF8String(capitals);
}

std::string toUpperFirst(std::string_view text, std::string_view language) {
    if (text.empty()) {
        return {};
    }
    // What is taken off `rest` shows how many bytes the first character has. The remainder is
    // appended unchanged, malformed bytes included.
    std::string_view rest = text;
    takeCharacter(rest);
    return toUpper(text.substr(0, text.size() - rest.size()), language).append(rest);
}

std::string toLowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& letter : lower) {
        if (letter >= 'A' && letter <= 'Z') {
            letter = static_cast<char>(letter - 'A' + 'a');
        }
    }
    return lower;
}

// The pieces are views into the caller's text and must not outlive it. "a,,b" gives "a", "" and
// "b"; an empty text gives one empty piece.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator)) {
        pieces.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    pieces.push_back(text);
    return pieces;
}

// An empty `search` is found at 0, so the replacement is put in front.
std::string replaceFirst(std::string text, std::string_view search, std::string_view replacement) {
    if (const std::size_t at = text.find(search); at != std::string::npos) {
        text.replace(at, search.size(), replacement);
    }
    return text;
}

std::string replaceAll(std::string_view text, std::string_view search,
                       std::string_view replacement) {
    std::string result;
    // An empty `search` would match at 0 forever, hence the second condition. Replacements are not
    // searched again: "aaa" with "aa" replaced by "a" gives "aa".
    for (std::size_t at = text.find(search); at != std::string_view::npos && !search.empty();
         at = text.find(search)) {
        result.append(text.substr(0, at)).append(replacement);
        text.remove_prefix(at + search.size());
    }
    return result.append(text);
}

} // namespace base
