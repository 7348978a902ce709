// One line of a sound's source: a keyword, then plain words and `name=value` settings.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

/// The pieces of `text` between separators, without empty ones.
std::vector<std::string> split(std::string_view text, char separator);

/// Throws unless all of `text` is a number from `least` to `most`.
double numberIn(std::string_view text, double least, double most);

struct Statement {
    /// A word that begins with "#" starts a comment. A blank line has an empty keyword.
    explicit Statement(std::string_view line);

    /// The first plain word, which must be there.
    const std::string& subject() const;

    /// Takes a setting out, so that those left over can be reported as unknown.
    std::string take(const std::string& name, const std::string& fallback);
    double take(const std::string& name, double fallback, double least, double most);

    std::string keyword;
    std::vector<std::string> words;
    std::map<std::string, std::string> settings;
};

} // namespace bake
