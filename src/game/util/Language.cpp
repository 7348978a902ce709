/*
 * Looks up texts by key in the current language's table and expands templates in two separate
 * passes, one for curly marks and one for dollar marks. Both passes run the same loop, which asks
 * a callback for each marked word's filling and starts over after a replacement, so that inserted
 * text may carry marks of its own. The current language is read from the game at each lookup, so a
 * switch sets it first and then signals the texts on show.
 */
#include "game/util/Language.h"

#include "base/Unicode.h"
#include "game/Game.h"
#include "game/display/NiceText.h"
#include "game/display/hud/HudSettings.h"
#include "game/model/Player.h"

#include <fmt/core.h>

namespace game::Language {

namespace {

// No real text comes near either bound.
constexpr int MAX_REPLACEMENTS = 500;
constexpr std::size_t MAX_LENGTH = 32'768;

constexpr std::string_view BLUE = "#00b0d9";
constexpr std::string_view ORANGE = "#e25711";

// An empty translation counts as missing, so that callers go on to their fallback. The pointer
// leads into the table and is good only while that entry stands.
const std::string* findIn(const std::string& language, std::string_view key) {
    const auto& table = Game::i().i18n.table(language);
    const auto found = table.find(key);
    return found == table.end() || found->second.empty() ? nullptr : &found->second;
}

/// Replaces marks, the first one first, until none is left. `fill` gives nothing for one that
/// is to stay.
template <class Fill>
std::string replaceMarks(std::string text, char open, char close, const Fill& fill) {
    std::size_t from = 0;
    // Only replacements count towards the bound, since a mark that stays moves `from` forward and
    // so ends the loop by itself. The length is tested before a replacement, so the result can
    // exceed the bound by what the last one added.
    for (int count = 0; count < MAX_REPLACEMENTS && text.size() <= MAX_LENGTH;) {
        const std::size_t start = text.find(open, from);
        // Without an opening mark, `end` becomes npos too; searching from npos + 1 would wrap
        // round to the start of the text.
        const std::size_t end = start == std::string::npos ? start : text.find(close, start + 1);
        if (end == std::string::npos) {
            break;
        }
        const std::string word = text.substr(start + 1, end - start - 1);
        if (const auto filling = word.empty() ? std::nullopt : fill(word)) {
            text.replace(start, end - start + 1, *filling);
            from = 0;
            ++count;
        } else {
            // The closing mark may open the next word where both marks are alike: in "$$NAME$" the
            // empty word is skipped and the search goes on at the second "$", which finds NAME.
            from = end;
        }
    }
    return text;
}

std::optional<std::string> curlyWord(const std::string& word) {
    if (word == "amount") {
        return std::nullopt;
    }
    if (word == "br") {
        return "\n";
    }
    if (word == "blue" || word == "orange") {
        return std::string(word == "blue" ? BLUE : ORANGE);
    }
    const std::string* text = find(word);
    return text != nullptr ? *text : "`" + word + "`";
}

std::string betweenTildes(const std::string& text) {
    return "~" + text + "~";
}

std::optional<std::string> assetText(std::string_view placeholder, const std::string& id) {
    // For an id outside the catalogue, this entry has the id as its name, so an untranslated "x"
    // still gives "~x~" for ASSET_NAME.
    GameObject unknown({{"id", id}, {"name", id}});
    GameObject* found = Game::getAsset(id);
    GameObject& entry = found != nullptr ? *found : unknown;
    const auto textOr = [](const std::string* text, const auto& fallback) {
        return text != nullptr ? *text : betweenTildes(fallback());
    };

    if (placeholder == "ASSET_NAME") {
        return textOr(find(id), [&] { return entry.name; });
    }
    if (placeholder == "ASSET_NICE_NAME") {
        // The "-nice-name" text comes first, then the plain name's translation, and last the
        // entry's own nice name between tildes.
        const std::string* nice = find(id + "-nice-name");
        return textOr(nice != nullptr ? nice : find(id), [&] { return entry.text("nice_name"); });
    }
    if (placeholder == "ASSET_DESC") {
        // A translation says what lasts; the time that runs out is added to it as it stands.
        const std::string* translated = find(id + "-desc");
        const std::string text = translated != nullptr ? *translated + entry.descTimeLine()
                                                       : betweenTildes(entry.getDesc());
        // The first amount is filled here because the dollar pass, which reads this text again,
        // would look AMOUNT up among the caller's values.
        if (text.find("$AMOUNT$") == std::string::npos) {
            return text;
        }
        return base::replaceFirst(
            text, "$AMOUNT$",
            fmt::format("<font color='{}'>{}</font>", ORANGE, entry.getDesc(true)));
    }
    if (placeholder == "ASSET_DESC2") {
        return textOr(find(id + "-desc2"), [&] { return entry.text("desc2"); });
    }
    return std::nullopt;
}

// Tries the asset texts, then the caller's values, then a translation between tildes, and last the
// bare name. Something always comes back, so "$FOO$" without any match becomes "FOO".
std::optional<std::string> placeholder(const std::string& name, const Map& key) {
    if (const std::string* id = key.get("asset_id").text();
        id != nullptr && name.starts_with("ASSET_")) {
        if (auto text = assetText(name, *id)) {
            return text;
        }
    }
    // A number counts even when it tests false, so a value of 0 is shown and not passed over for a
    // translation.
    if (const Value& value = key.get(name); value || value.number() != nullptr) {
        return value.toText();
    }
    const std::string* text = find(name);
    return text != nullptr ? betweenTildes(*text) : name;
}

} // namespace

void parseI18n() {
    Game::i().i18n.readAll();
}

const std::string* find(std::string_view key) {
    const std::string& language = Game::i().lang;
    return findIn(language.empty() ? "en" : language, key);
}

std::string resolve(std::string_view key) {
    const std::string* text = find(key);
    text = text != nullptr ? text : findIn("en", key);
    return text != nullptr ? *text : std::string(key);
}

std::string translateCurlies(std::string text) {
    return replaceMarks(std::move(text), '{', '}', &curlyWord);
}

std::string translateDollars(std::string text, const Map& key) {
    if (key.empty()) {
        return text;
    }
    return replaceMarks(std::move(text), '$', '$',
                        [&](const std::string& name) { return placeholder(name, key); });
}

// The doubled braces are fmt's escape for single ones, so the result still holds the mark {orange}
// and must go through translateCurlies to get its colour. "Speed $AMOUNT$%" with "20" gives "Speed
// <font color='{orange}'>20%</font>".
std::string withPercent(std::string label, std::string_view percent) {
    return base::replaceFirst(std::move(label), "$AMOUNT$%",
                              fmt::format("<font color='{{orange}}'>{}%</font>", percent));
}

std::string tag() {
    static const ByName<std::string> unlikeTheirCodes{
        {"jp", "ja"}, {"zh_cn", "zh-CN"}, {"zh_hk", "zh-HK"}};
    const std::string& code = Game::i().lang;
    const auto found = unlikeTheirCodes.find(code);
    return found == unlikeTheirCodes.end() ? code : found->second;
}

void updatedLanguage(const GameObject& entry) {
    Game& game = Game::i();
    // "zh_cn_la" gives "zh_cn". An id without the suffix is kept whole, because substr takes npos
    // as the rest of the text.
    game.lang = entry.id.substr(0, entry.id.rfind("_la"));
    HudSettings::i().toggle("lang");
    Player::i().settings["lang"] = game.lang;
    Player::i().saveUser(true);
    NiceText::alert(entry.name, ToastStyle::Red, {.i18n_id = TextId::translated()});
    // Sent after `lang` has changed, so that listeners which look their texts up again find the
    // new language.
    game.vars.i18n.send();
}

} // namespace game::Language
