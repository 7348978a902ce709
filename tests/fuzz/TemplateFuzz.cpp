// The text template passes, in the running game: the first byte chooses the language, the text
// up to a zero byte is the template, and "name=value" pairs between zero bytes fill its
// placeholders ("asset_id" names the catalogue entry that they speak of).

#include "Fuzz.h"
#include "GameFixture.h"
#include "game/util/Language.h"
#include "game/util/TWUtils.h"
#include "platform/desktop/TextMarkup.h"

namespace {

using game::Game;

/// Far above any real text, and far below what would stall a frame.
constexpr std::size_t LONGEST = 1U << 20U;

void expectBounded(const std::string& text) {
    fuzz::expect(text.size() < LONGEST, "a template grows without bound");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const std::uint8_t language = input.byte();
    const std::string_view text = input.until('\0');
    game::Map key;
    while (!input.empty()) {
        const std::string_view pair = input.until('\0');
        const std::size_t mark = pair.find('=');
        key[std::string(pair.substr(0, mark))] =
            mark == std::string_view::npos ? base::Value(1) : base::Value(pair.substr(mark + 1));
    }

    fuzz::GameFixture& fixture = fuzz::GameFixture::get();
    fixture.next();
    const auto languages = Game::i().data.inOrder("Langs");
    const std::string& id = languages.at(language % languages.size())->id;
    Game::i().lang = id.substr(0, id.rfind("_la"));

    // As a text id with values is shown: the placeholders, then the words, then the markup.
    const std::string filled = game::Language::translateDollars(std::string(text), key);
    expectBounded(filled);
    const std::string translated = game::Language::translateCurlies(filled);
    expectBounded(translated);
    desktop::parseMarkup(translated);
    expectBounded(game::Language::translateCurlies(std::string(text)));
    expectBounded(game::Language::withPercent(std::string(text), "12.5"));
    game::TWUtils::ucwords(text, language % 4, Game::i().lang);
    game::TWUtils::wordWrap(text, language % 12);
    Game::i().lang = "en";
    return 0;
}
