/*
 * Breaks a line into a keyword, plain words and name=value settings, and reads numbers with a
 * check of their range. Settings are removed as they are taken, so a caller can tell from the
 * remainder which ones nobody asked for.
 */
#include "audio/Statement.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace bake {

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (std::size_t start = 0; start < text.size();) {
        // Without another separator find gives the largest possible value, which is cut down to
        // the end of the text. Empty pieces are skipped, so repeated spaces do no harm.
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start)
            pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

double numberIn(std::string_view text, double least, double most) {
    double number = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // The whole text must be used up, so "4x" fails. The range is tested in this negated form
    // because "nan" is read as a number and would slip past a plain test for too small or too
    // large.
    if (error != std::errc() || stop != end || !(number >= least && number <= most))
        throw std::runtime_error(
            fmt::format("\"{}\" is not a number from {} to {}", text, least, most));
    return number;
}

Statement::Statement(std::string_view line) {
    for (const std::string& word : split(line, ' ')) {
        // Only a "#" at the start of a word opens a comment, which leaves notes such as "F#3"
        // whole.
        if (word.starts_with('#'))
            break;
        const std::size_t equals = word.find('=');
        if (keyword.empty())
            keyword = word;
        else if (equals == std::string::npos)
            words.push_back(word);
        else if (!settings.emplace(word.substr(0, equals), word.substr(equals + 1)).second)
            throw std::runtime_error(fmt::format("\"{}\" is set twice", word.substr(0, equals)));
    }
}

const std::string& Statement::subject() const {
    if (words.empty())
        throw std::runtime_error(fmt::format("something must follow \"{}\"", keyword));
    return words.front();
}

std::string Statement::take(const std::string& name, const std::string& fallback) {
    const auto setting = settings.extract(name);
    return setting ? setting.mapped() : fallback;
}

// Only a written value is checked against the range; the fallback is returned as it is.
double Statement::take(const std::string& name, double fallback, double least, double most) {
    const auto setting = settings.extract(name);
    return setting ? numberIn(setting.mapped(), least, most) : fallback;
}

} // namespace bake
