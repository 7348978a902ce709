#pragma once

#include "game/GameVars.h"

#include <set>

namespace game {

/// The text tables of all languages, read and prepared all at once when the game root is built.
class Translations {
public:
    using Table = ByName<std::string>;

    /// Reads every text file of the data folder, the English one first, whose flags hold for
    /// every language. A file that cannot be read is reported and the others are still read.
    void readAll();

    /// The English table stands in for a language that has none.
    const Table& table(std::string_view language) const;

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
