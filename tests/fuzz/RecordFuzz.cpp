// The saved record: bytes through the AMF3 decoder, then loaded by the running game as it loads
// its stored item at a start, repaired, and played a little: the time away, a tap, two purchase
// attempts and a save. What is saved must read back as itself.

#include "Fuzz.h"
#include "GameFixture.h"
#include "base/Amf3.h"
#include "base/Error.h"
#include "game/model/GameObject.h"
#include "game/model/Level.h"
#include "game/model/Skill.h"
#include "game/model/Wrangle.h"
#include "game/util/Fixaction.h"

namespace {

using fuzz::expectSane;
using game::Player;

/// Whatever the decoder takes, its value writes and reads back as the same bytes.
void expectStable(base::ByteSpan bytes) {
    base::Bytes once;
    try {
        once = base::encodeAmf3(base::decodeAmf3(bytes));
    } catch (const base::Error&) {
        return;
    }
    base::Bytes twice;
    try {
        twice = base::encodeAmf3(base::decodeAmf3(once));
    } catch (const base::Error&) {
        fuzz::fail("an encoded value does not decode");
    }
    fuzz::expect(once == twice, "a value does not survive encoding and decoding");
}

void play(game::testing::GameDriver& driver) {
    Player& player = Player::i();
    player.determinePassiveGold();
    // As a touch on the water does, without the touch and its two frames.
    game::Game::i().wrangle->damage();
    player.tap_total += 1;
    player.dmgTotal(true);
    player.rpsTotal(true);
    game::Game& game = game::Game::i();
    if (game::GameObject* tap = game.data.find("Skill", game::Skill::TAP)) {
        tap->purchase();
    }
    if (const auto deckhands = game.data.inOrder("Hero"); !deckhands.empty()) {
        deckhands.front()->purchase();
    }
    driver.frame();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const base::ByteSpan bytes(data, size);
    expectStable(bytes);

    fuzz::GameFixture& fixture = fuzz::GameFixture::get();
    fixture.next();
    game::testing::GameDriver& driver = fixture.driver;
    driver.storage.contents.setAside.clear();
    driver.storage.contents.items[game::TW::PLAYER_NS] = base::Bytes(bytes.begin(), bytes.end());
    Player::getUser();
    game::Fixaction::postGetUser();
    game::Level::loadLevel();
    game::Wrangle::loadWrangle(true);
    expectSane(Player::i());

    play(driver);
    expectSane(Player::i());
    // A record that the game could not read is never written over.
    if (Player::i().writeUser()) {
        fixture.expectSaved();
    }
    return 0;
}
