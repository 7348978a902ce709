/*
 * Loads the text tables of all languages and adapts their texts for display. The English file also
 * supplies the upper-case and line-count flags that are applied to every language, so it has to be
 * read before the others. Lookups then fall back on English where a language's table is absent or
 * empty.
 */
#include "game/util/Translations.h"

#include "base/Error.h"
#include "base/Unicode.h"
#include "game/Root.h"
#include "game/util/Net.h"
#include "game/util/TWUtils.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

constexpr std::string_view ENGLISH = "en";
constexpr std::string_view PREFIX = "i18n_";

// Applied in this order: the wide percent sign must be replaced first, so that a "$ " before it is
// then closed up by the second pair.
constexpr auto PUNCTUATION = std::to_array<std::pair<std::string_view, std::string_view>>(
    {{"％", "%"}, {"$ %", "$%"}, {"N / A", "N/A"}, {"！", "!"}, {"。", "."}});

} // namespace

void Translations::readAll() {
    std::vector<std::string> languages;
    for (const std::string& name : Root::assets().getJsonNames(PREFIX)) {
        // "i18n_de" gives "de".
        languages.push_back(name.substr(PREFIX.size()));
    }
    // The English flags are known before any other text is prepared.
    std::stable_partition(languages.begin(), languages.end(),
                          [](const std::string& code) { return code == ENGLISH; });
    for (const std::string& language : languages) {
        read(language);
    }
}

const Translations::Table& Translations::table(std::string_view language) const {
    // Static, because the caller gets a reference that must outlive the call.
    static const Table none;
    for (const std::string_view each : {language, ENGLISH}) {
        if (const auto found = tables.find(each); found != tables.end() && !found->second.empty()) {
            return found->second;
        }
    }
    return none;
}

int Translations::wordWrapLines(std::string_view key) const {
    const auto found = lineCounts.find(key);
    return found == lineCounts.end() ? 0 : found->second;
}

void Translations::read(const std::string& language) {
    // Created before the file is read, so a language whose file fails keeps an empty table, which
    // table() passes over.
    Table& texts = tables[language];
    Net::guard("Language::parseI18n", [&] {
        const std::string name = std::string(PREFIX) + language;
        const auto file = Root::assets().getJson(name);
        if (!file) {
            throw base::Error(name + ".json cannot be read", base::Error::Kind::Io);
        }
        for (const auto& [key, entry] : file->entries()) {
            // The flag is stored before the message is prepared, since prepare looks it up for
            // this very key.
            if (language == ENGLISH && entry["upperCase"]) {
                upperCase.insert(key);
            }
            if (language == ENGLISH && entry["wordWrapLines"]) {
                lineCounts[key] = toInt32(entry["wordWrapLines"].toNumber());
            }
            // An entry whose message is not a string is left out of the table.
            if (const std::string* message = entry["message"].text()) {
                texts[key] = prepare(key, *message, language);
            }
        }
    });
}

std::string Translations::prepare(const std::string& key, std::string text,
                                  const std::string& language) const {
    if (upperCase.contains(key)) {
        text = base::toUpper(text, language);
    } else if (language != ENGLISH) {
        // Words of three or more characters are capitalised, then the first letter of the text
        // whatever its word's length: "le roi de" becomes "Le Roi de". English without the flag
        // stays as written.
        text = base::toUpperFirst(TWUtils::ucwords(text, 2, language), language);
    }
    if (language != ENGLISH) {
        for (const auto& [written, shown] : PUNCTUATION) {
            text = base::replaceAll(text, written, shown);
        }
    }
    return text;
}

} // namespace game
