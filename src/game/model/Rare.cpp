/*
 * Runs the rare fish on top of Wrangle, whose init() calls initHP() and then this initGold(), so
 * the reward builds on hit points already set.
 */
#include "game/model/Rare.h"

#include "game/display/NiceText.h"
#include "game/model/Player.h"
#include "game/model/Rules.h"
#include "game/util/GameSound.h"
#include "game/util/TWUtils.h"

namespace game {

// A factor of 1 gives 20 chances in 1000, 1.5 gives 30.
bool Rare::isRare() {
    return TWUtils::randInt(1, 1000) <= rules::scaled(20, Player::i().getMultiplier("rareChance"));
}

void Rare::init() {
    NiceText::fancyTwoLine({.line_one = {"{RARE}", 0.2, true},
                            .line_two = {"{FISH}", 0.25, true},
                            .line_one_tildes = true,
                            .speed = 0.5});
    GameSound::sfx("success_sfx2");
    Wrangle::init();
}

void Rare::initGold() {
    Player& player = Player::i();
    // Replaces Wrangle's tenfold roll. 7 gold at fishGold 1.25 makes 87.5, rounded to 88 before
    // rareGold applies.
    gold = rules::scaled(getGold() * 10, player.getMultiplier("fishGold"));
    gold = rules::scaled(gold, player.getMultiplier("rareGold"));
    piecesMult = 4;
}

void Rare::caught() {
    Player::i().rare_caught_total += 1;
    GameSound::sfxOneOf("caught_boss", 2);
    Wrangle::caught();
}

} // namespace game
