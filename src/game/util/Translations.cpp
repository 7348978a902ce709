#include "game/util/Translations.h"

#include "base/Error.h"
#include "base/Unicode.h"
#include "game/Root.h"
#include "game/util/Net.h"
#include "game/util/TWUtils.h"

#include <array>

namespace game {

namespace {

const char* const ENGLISH = "en";

constexpr auto PUNCTUATION = std::to_array<std::pair<std::string_view, std::string_view>>(
    {{"％", "%"}, {"$ %", "$%"}, {"N / A", "N/A"}, {"！", "!"}, {"。", "."}});

} // namespace

void Translations::readEnglish() {
    read(ENGLISH);
}

const Translations::Table& Translations::table(const std::string& language) {
    if (!tables.contains(language)) {
        read(language);
    }
    const Table& own = tables[language];
    return own.empty() ? tables[ENGLISH] : own;
}

int Translations::wordWrapLines(std::string_view key) const {
    const auto found = lineCounts.find(key);
    return found == lineCounts.end() ? 0 : found->second;
}

void Translations::read(const std::string& language) {
    Table& texts = tables[language];
    Net::guard("Language::parseI18n", [&] {
        const auto file = Root::assets().getJson("i18n_" + language);
        if (!file) {
            throw base::Error("i18n_" + language + ".json cannot be read", base::Error::Kind::Io);
        }
        for (const auto& [key, entry] : file->entries()) {
            if (language == ENGLISH && entry["upperCase"]) {
                upperCase.insert(key);
            }
            if (language == ENGLISH && entry["wordWrapLines"]) {
                lineCounts[key] = toInt32(entry["wordWrapLines"].toNumber());
            }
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
