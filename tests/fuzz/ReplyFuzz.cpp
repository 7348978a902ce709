// Each reply of the game server: the first byte chooses the request that the game sends, the rest
// is the body that comes back, which the game reads with its own limits and acts on.

#include "Fuzz.h"
#include "GameFixture.h"
#include "game/display/hud/HudSettings.h"
#include "game/util/Net.h"

#include <array>
#include <functional>

namespace {

using game::Game;
using game::Player;

void askId() {
    Game::i().vars.net_gettingId = false;
    Game::i().vars.net_onLoad = false;
    Player::i().id = std::numeric_limits<double>::quiet_NaN();
    Player::i().getId();
}

/// As at a start: the stored record is loaded, and then sent.
void askOnLoad() {
    Game::i().vars.net_onLoad = false;
    Player::i().writeUser();
    Player::getUser();
}

void askUpdate() {
    Player& player = Player::i();
    Game::i().vars.net_updating = false;
    Game::i().vars.net_onLoad = false;
    if (!(player.id > 0)) {
        player.id = 7;
    }
    player.attached["last_update"] = 0;
    player.saveUser(true);
}

void askBackups() {
    Player::changeTo(Player::i().id);
}

/// With the settings open, so that the news is shown too.
void askNews() {
    if (!game::HudSettings::exists() || !game::HudSettings::i().init_complete) {
        game::HudSettings::i().open();
    }
    game::Net::request("news", {.callback = {Game::i(), [](const base::Value& reply) {
                                                 game::HudSettings::onGotNews(reply);
                                             }}});
}

constexpr auto REQUESTS =
    std::to_array<void (*)()>({askId, askOnLoad, askUpdate, askBackups, askNews});

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const auto ask = REQUESTS[input.byte() % REQUESTS.size()];

    fuzz::GameFixture& fixture = fuzz::GameFixture::get();
    fixture.next();
    fixture.reply = input.rest();
    const int writes = fixture.driver.storage.writeCount;
    ask();
    fixture.driver.frame();
    fixture.reply = "{}";

    // What the game saved of it must read back; what it did not is checked at the next save.
    fuzz::expectSane(Player::i());
    if (fixture.driver.storage.writeCount != writes) {
        fixture.expectSaved();
    }
    return 0;
}
