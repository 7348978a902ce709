#pragma once

#include "game/GameVars.h"

#include <set>

namespace game {

/// The text tables of all languages. Each is read and prepared when it is first asked for.
class Translations {
public:
    using Table = ByName<std::string>;

    /// Reads the English file, whose flags hold for every language.
    void readEnglish();

    /// The English table stands in for a language that has none.
    const Table& table(const std::string& language);

    /// The number of lines that a key's text is to be broken into; 0 for no rule.
    int wordWrapLines(std::string_view key) const;

private:
    void read(const std::string& language);
    std::string prepare(const std::string& key, std::string text,
                        const std::string& language) const;

    ByName<Table> tables;
    ByName<int> lineCounts;
    std::set<std::string> upperCase;
};

} // namespace game
