/*
 * Builds the wording of displayed texts: plurals, counted lists, capitals and line breaks. Plurals
 * come from an ordered rule table that is matched against a lower-case copy of the word, while the
 * result is cut from the word as given. Lengths and widths are counted in characters rather than
 * bytes, so that texts in any script are measured alike.
 */
#include "base/Unicode.h"
#include "game/util/TWUtils.h"

#include <fmt/core.h>

#include <array>

namespace game {

namespace {

constexpr std::string_view WHITE_SPACE = " \t\n\r\f\v";

struct PluralRule {
    /// Any of these endings, separated by blanks...
    std::string_view endings;
    /// ...loses this many letters and gains these...
    std::size_t cut;
    // A cut may not exceed the shortest ending of its rule, or the subtraction in pluralize could
    // wrap below zero.
    std::string_view add;
    /// ...unless it starts the word or follows one of these.
    std::string_view notAfter;
    /// Found anywhere in the word, and changed where it stands.
    bool within = false;
};

constexpr std::array<std::string_view, 9> UNCOUNTABLE{
    "sheep", "fish", "deer", "series", "species", "money", "rice", "information", "equipment"};

/// The first that matches is applied.
constexpr auto PLURAL_RULES = std::to_array<PluralRule>({
    {"move", 4, "moves"},
    {"foot", 4, "feet"},
    {"goose", 5, "geese"},
    {"sex", 3, "sexes"},
    {"child", 5, "children"},
    {"man", 3, "men"},
    {"tooth", 5, "teeth"},
    {"person", 6, "people"},
    {"quiz", 0, "zes"},
    {"mouse louse |ouse", 4, "ice"},
    {"matrix vertix indix", 2, "ices", "", true},
    {"ex", 2, "ices"},
    {"x ch ss sh", 0, "es"},
    {"quy", 1, "ies"},
    {"y", 1, "ies", "aeiouy"},
    {"hive", 0, "s"},
    {"fe", 2, "ves", "f"},
    {"lf rf sheaf leaf loaf thief", 1, "ves"},
    {"sis", 3, "ses"},
    {"tum ium", 2, "a"},
    {"tomato potato echo hero veto bus alias status", 0, "es"},
    {"octopus", 2, "i"},
    {"axis testis", 2, "es"},
    {"us", 0, "es"},
    {"s", 0, ""},
});

/// Where the rule's ending ends in the word, or npos.
std::size_t matchEnd(const PluralRule& rule, std::string_view word) {
    // For rules that apply within a word, the leftmost occurrence of any ending wins, whatever the
    // order of the endings.
    std::size_t first = std::string_view::npos;
    std::size_t found = std::string_view::npos;
    for (const std::string_view ending : base::split(rule.endings, ' ')) {
        if (rule.within) {
            // The first in the word.
            if (const std::size_t at = word.find(ending); at < first) {
                first = at;
                found = at + ending.size();
            }
            continue;
        }
        if (!word.ends_with(ending)) {
            continue;
        }
        const std::string_view stem = word.substr(0, word.size() - ending.size());
        // With an empty notAfter the ending may be the whole word. Otherwise a letter must precede
        // it: "city" passes the y rule, but "day" and a lone "y" do not.
        if (rule.notAfter.empty() ||
            (!stem.empty() && rule.notAfter.find(stem.back()) == std::string_view::npos)) {
            return word.size();
        }
    }
    return found;
}

} // namespace

std::string TWUtils::pluralize(std::string_view word) {
    const std::string lower = base::toLowerAscii(word);
    if (std::ranges::count(UNCOUNTABLE, lower) > 0) {
        return std::string(word);
    }
    // Compared as a whole word, so that "box" and "fox" go on to the x rule and get "es".
    if (lower == "ox") {
        return fmt::format("{}en", word);
    }
    // Special cases must stay ahead of the general endings they contain: "sex" before "ex",
    // "octopus" before "us", and "us" before the bare "s", which leaves a word unchanged.
    for (const PluralRule& rule : PLURAL_RULES) {
        if (const std::size_t end = matchEnd(rule, lower); end != std::string_view::npos) {
            // Lower-casing ASCII keeps byte positions, so the end found in the copy fits the
            // original. "Matrix cell" has its end at 6, loses 2 letters there and becomes
            // "Matrices cell".
            return fmt::format("{}{}{}", word.substr(0, end - rule.cut), rule.add,
                               word.substr(end));
        }
    }
    return fmt::format("{}s", word);
}

std::string TWUtils::pluralizeIf(int count, std::string_view word) {
    return fmt::format("{} {}", count, count == 1 ? std::string(word) : pluralize(word));
}

std::string TWUtils::objectToNice(const Map& counts, std::string_view separator,
                                  std::string_view lastSeparator) {
    std::string text;
    std::size_t left = counts.size();
    for (const auto& [word, count] : counts) {
        text += pluralizeIf(toInt32(count.toNumber()), word);
        // With three entries, separator follows the first and lastSeparator the second; with two,
        // only lastSeparator is used.
        if (--left > 0) {
            text += left == 1 ? lastSeparator : separator;
        }
    }
    return text;
}

std::string TWUtils::ucwords(std::string_view text, std::size_t minimumLength,
                             std::string_view language) {
    std::string result;
    for (const std::string_view word : base::split(text, ' ')) {
        // The length must be exceeded: a minimum of 2 leaves "de" alone and capitalises "roi".
        const bool capitalised = base::characterCount(word) > minimumLength;
        result += capitalised ? base::toUpperFirst(word, language) : std::string(word);
        result += ' ';
    }
    // Drops the blank after the last word; an empty result has none, and its size minus 1 would
    // wrap around.
    result.resize(result.empty() ? 0 : result.size() - 1);
    return result;
}

std::string TWUtils::wordWrap(std::string_view text, int width) {
    const auto words = base::split(StringUtil::trim(text), ' ');
    if (words.size() <= 1) {
        return std::string(text);
    }
    std::string wrapped;
    int line = 0;
    for (const std::string_view& word : words) {
        const int length = static_cast<int>(base::characterCount(word));
        // Breaks before the word only if keeping it would miss the width by more than leaving it
        // out, so a line may run over. At width 10, after "hello " (6), a word of 5 stays, being 1
        // over against 4 short, while one of 9 moves down, being 5 over.
        const bool nearerWithout = line + length - width > std::abs(line - width);
        if (line > 0 && nearerWithout) {
            wrapped.erase(wrapped.find_last_not_of(WHITE_SPACE) + 1);
            wrapped += '\n';
            line = 0;
        }
        wrapped += word;
        line += length;

        const bool full = line >= width;
        // A full line gets its break at once and restarts at 0, which keeps the next word from
        // adding a second one. Otherwise the blank is counted too.
        line = full ? 0 : line + 1;
        // Compared by address, because an earlier word may have the same text as the last.
        if (&word != &words.back()) {
            wrapped += full ? '\n' : ' ';
        }
    }
    return wrapped;
}

std::string_view StringUtil::trim(std::string_view text) {
    constexpr std::string_view TRIMMED = " \t\n\r\f\v|";
    // If nothing but trimmed characters is found, the whole view is removed here, and below npos +
    // 1 becomes 0, which gives an empty view.
    text.remove_prefix(std::min(text.find_first_not_of(TRIMMED), text.size()));
    return text.substr(0, text.find_last_not_of(TRIMMED) + 1);
}

} // namespace game
