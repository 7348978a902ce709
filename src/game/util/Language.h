#pragma once

#include "game/Prelude.h"

namespace game {

class GameObject;

/// Turns keyed texts and templates into the player's language. In a template, {word} is a
/// translation and $NAME$ a placeholder. What a pass inserts is passed over again, up to a bound
/// that ends texts which refer to themselves.
namespace Language {

void parseI18n();

/// The current language's text for a key, or null.
const std::string* find(std::string_view key);
/// The current language's text, else the English one, else the key itself.
std::string resolve(std::string_view key);

/// A word that the language lacks comes out between back-quotes.
std::string translateCurlies(std::string text);
/// `key` holds the placeholders' values, and in `asset_id` the catalogue entry that the ASSET
/// placeholders speak of. A fallback comes out between tildes. Without values nothing changes.
std::string translateDollars(std::string text, const Map& key);

/// A multiplier's label with a highlighted percentage in place of its "$AMOUNT$%".
std::string withPercent(std::string label, std::string_view percent);

/// The current language as a BCP 47 tag.
std::string tag();

/// Switches to the language of a `Langs` entry, at once for every text that shows.
void updatedLanguage(const GameObject& entry);

} // namespace Language

} // namespace game
