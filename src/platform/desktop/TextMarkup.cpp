/*
 * Turns a small subset of HTML into plain UTF-8 and a list of coloured byte ranges. The input is
 * cut to a byte limit, decoded to code points and consumed from the front: a step takes a whole
 * tag or reference, or else one character as it stands. Both write through the same filter, and
 * spans record offsets into the text written so far.
 */
#include "platform/desktop/TextMarkup.h"

#include "base/Unicode.h"

#include <array>
#include <charconv>
#include <optional>

namespace desktop {

namespace {

// Counts the reader's steps, so a whole tag uses up one, as a letter does.
constexpr std::size_t MAX_CHARACTERS = 4096;
/// No tag or reference that we know is longer.
constexpr std::size_t LONGEST_MARKUP = 40;

constexpr std::array<std::pair<std::string_view, char32_t>, 6> NAMED_CHARACTERS{
    {{"amp", U'&'}, {"lt", U'<'}, {"gt", U'>'}, {"quot", U'"'}, {"apos", U'\''}, {"nbsp", 0xA0}}};

std::optional<std::uint32_t> wholeNumber(std::string_view digits, int radix) {
    std::uint32_t value = 0;
    const char* last = digits.data() + digits.size();
    const auto [end, error] = std::from_chars(digits.data(), last, value, radix);
    // Trailing characters, no digits at all and values beyond 32 bits are refused: "12a" gives
    // nothing, not 12.
    return error == std::errc() && end == last ? std::optional(value) : std::nullopt;
}

std::optional<char32_t> referencedCharacter(std::string_view name) {
    for (const auto& [known, character] : NAMED_CHARACTERS) {
        if (name == known) {
            return character;
        }
    }
    if (!name.starts_with('#')) {
        return std::nullopt;
    }
    const auto code =
        name.starts_with("#x") ? wholeNumber(name.substr(2), 16) : wholeNumber(name.substr(1), 10);
    // Surrogates and numbers past the end of Unicode have no UTF-8 form, and a zero would end the
    // text early where it is read as a C string.
    if (!code || *code == 0 || *code > 0x10FFFF || (*code >= 0xD800 && *code <= 0xDFFF)) {
        return std::nullopt;
    }
    return *code;
}

std::optional<std::uint32_t> fontColor(std::string_view tag) {
    constexpr std::string_view OPENING = "fontcolor='#";
    // Twelve characters of opening, six digits and a quote make 19, so a three-digit colour fails
    // on its length.
    if (tag.size() != OPENING.size() + 7 || !tag.starts_with(OPENING) || !tag.ends_with('\'')) {
        return std::nullopt;
    }
    return wholeNumber(tag.substr(OPENING.size(), 6), 16);
}

class MarkupReader {
public:
    MarkedText read(std::u32string_view rest) && {
        for (std::size_t count = 0; !rest.empty() && count < MAX_CHARACTERS; ++count) {
            rest.remove_prefix(readNext(rest));
        }
        return std::move(result);
    }

private:
    /// Returns the number of characters that it took.
    std::size_t readNext(std::u32string_view rest) {
        const char32_t first = rest.front();
        if (first == U'<' || first == U'&') {
            const std::size_t end = rest.substr(0, LONGEST_MARKUP).find(first == U'<' ? '>' : ';');
            if (end != std::u32string_view::npos) {
                const auto inside = base::toLowerAscii(base::toUtf8(rest.substr(1, end - 1)));
                if (first == U'<' ? readTag(inside) : readReference(inside)) {
                    return end + 1;
                }
            }
        }
        // An opening character that begins nothing known is itself text, and reading resumes right
        // behind it.
        append(first);
        // The carriage return was just written as a line feed, so its partner is skipped to give
        // one break, not two.
        return rest.starts_with(U"\r\n") ? 2 : 1;
    }

    bool readTag(std::string_view inside) {
        const auto tag = base::replaceAll(base::replaceAll(inside, " ", ""), "\"", "'");
        if (tag == "br" || tag == "br/") {
            append(U'\n');
        } else if (const auto color = fontColor(tag)) {
            openSpans.push_back(result.spans.size());
            // Without a closing tag the colour runs to the end of the text: 4096 steps of at most
            // four bytes make 16384, well below this value.
            result.spans.push_back({result.text.size(), MAX_MARKUP_BYTES, *color});
        } else if (tag == "/font" && !openSpans.empty()) {
            result.spans[openSpans.back()].end = result.text.size();
            openSpans.pop_back();
        } else {
            return false;
        }
        return true;
    }

    bool readReference(std::string_view name) {
        const auto character = referencedCharacter(name);
        if (character) {
            append(*character);
        }
        return character.has_value();
    }

    void append(char32_t character) {
        if (character == U'\n' || character == U'\r') {
            result.text += '\n';
        } else if (character == U'\t') {
            result.text += ' ';
        } else if (character >= U' ' && (character < 0x7F || character > 0x9F)) {
            // Other control characters, DEL and 0x80 to 0x9F among them, vanish here.
            result.text += base::toUtf8({&character, 1});
        }
    }

    MarkedText result;
    std::vector<std::size_t> openSpans;
};

} // namespace

MarkedText parseMarkup(std::string_view html) {
    return MarkupReader().read(base::toCodePoints(html.substr(0, MAX_MARKUP_BYTES)));
}

} // namespace desktop
