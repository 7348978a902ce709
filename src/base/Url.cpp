/*
 * Escapes and unescapes text for queries in two ways. `escapeText` and `unescapeText` work on
 * characters, so "é" is %E9, while the form functions work on UTF-8 bytes, so "é" is %C3%A9; the
 * two are not interchangeable. Both decoders use `takeEscape`, which consumes its input only when
 * a whole escape is there, and otherwise copy one byte and go on.
 */
#include "base/Url.h"

#include "base/Unicode.h"

#include <fmt/core.h>
#include <unicode/utf16.h>

#include <charconv>

namespace base {

namespace {

bool staysPlain(char32_t code, std::u32string_view plainMarks) {
    return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') ||
           (code >= '0' && code <= '9') || plainMarks.find(code) != std::u32string_view::npos;
}

/// Takes a prefix and that many hexadecimal digits off the text, if it starts with them.
std::optional<char32_t> takeEscape(std::string_view& text, std::string_view prefix,
                                   std::size_t digits) {
    const std::size_t length = prefix.size() + digits;
    if (!text.starts_with(prefix) || text.size() < length) {
        return std::nullopt;
    }
    unsigned code = 0;
    const char* end = text.data() + length;
    // `from_chars` stops at the first character that is no digit, so "%4G" is refused here, with
    // the text still untouched.
    if (std::from_chars(end - digits, end, code, 16).ptr != end) {
        return std::nullopt;
    }
    text.remove_prefix(length);
    return code;
}

/// Takes %XX, %uXXXX or a surrogate pair of those off the text.
std::optional<char32_t> takeEscapedCharacter(std::string_view& text) {
    const auto unit = takeEscape(text, "%u", 4);
    if (!unit) {
        return takeEscape(text, "%", 2);
    }
    // The second half is tried on a copy, so an escape that does not complete the pair stays in
    // `text` for the next call. "%uD83D%uDE00" gives U+1F600; a lone surrogate is returned as it
    // is and becomes U+FFFD in `toUtf8`.
    std::string_view rest = text;
    const auto next = takeEscape(rest, "%u", 4);
    if (!U16_IS_LEAD(*unit) || !next || !U16_IS_TRAIL(*next)) {
        return unit;
    }
    text = rest;
    return U16_GET_SUPPLEMENTARY(*unit, *next);
}

std::string encodeFormText(std::string_view text) {
    std::string encoded;
    for (const char letter : text) {
        const auto byte = static_cast<unsigned char>(letter);
        if (staysPlain(byte, U"*-._")) {
            encoded += letter;
        } else if (letter == ' ') {
            encoded += '+';
        } else {
            encoded += fmt::format("%{:02X}", byte);
        }
    }
    return encoded;
}

std::string decodeFormText(std::string_view text) {
    std::string decoded;
    while (!text.empty()) {
        if (const auto byte = takeEscape(text, "%", 2)) {
            // The escape stands for one byte, so a character of several bytes comes together over
            // several rounds.
            decoded += static_cast<char>(*byte);
        } else {
            decoded += text.front() == '+' ? ' ' : text.front();
            text.remove_prefix(1);
        }
    }
    return decoded;
}

} // namespace

std::string escapeText(std::string_view text) {
    std::string escaped;
    for (const std::uint32_t code : toCodePoints(text)) {
        if (staysPlain(code, U"@*_+-./")) {
            escaped += static_cast<char>(code);
        } else if (code <= 0xFF) {
            escaped += fmt::format("%{:02X}", code);
        } else if (code <= 0xFFFF) {
            escaped += fmt::format("%u{:04X}", code);
        } else {
            // The unary plus promotes the UTF-16 units to integers, which fmt can print as
            // hexadecimal. U+1F600 becomes "%uD83D%uDE00".
            escaped += fmt::format("%u{:04X}%u{:04X}", +U16_LEAD(code), +U16_TRAIL(code));
        }
    }
    return escaped;
}

std::string unescapeText(std::string_view text) {
    std::string plain;
    while (!text.empty()) {
        if (const auto code = takeEscapedCharacter(text)) {
            plain += toUtf8({&*code, 1});
        } else {
            // Unescaped bytes are copied one by one, so UTF-8 that was never escaped comes through
            // whole.
            plain += text.front();
            text.remove_prefix(1);
        }
    }
    return plain;
}

std::string encodeForm(const FormFields& fields) {
    std::string text;
    for (const auto& [name, value] : fields) {
        // Any "&" or "=" within a name or value is percent-encoded, so the bare ones are always
        // delimiters.
        text += (text.empty() ? "" : "&") + encodeFormText(name) + "=" + encodeFormText(value);
    }
    return text;
}

std::optional<FormFields> decodeForm(std::string_view text) {
    FormFields fields;
    // The text is split before it is decoded, so an escaped "&" or "=" stays part of its value.
    // The first "=" divides a pair: "a=b=c" is "a" with "b=c". Empty pieces are skipped, so an
    // empty text gives an empty list, but one piece without "=" fails the whole text.
    for (const std::string_view pair : split(text, '&')) {
        if (const std::size_t mark = pair.find('='); mark != std::string_view::npos) {
            fields.emplace_back(decodeFormText(pair.substr(0, mark)),
                                decodeFormText(pair.substr(mark + 1)));
        } else if (!pair.empty()) {
            return std::nullopt;
        }
    }
    return fields;
}

} // namespace base
