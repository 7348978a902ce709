/*
 * Scales the gold after Wrangle has set it, and counts and sounds a catch before passing it on to
 * Wrangle.
 */
#include "game/model/Fish.h"

#include "game/model/Player.h"
#include "game/model/Rules.h"
#include "game/util/GameSound.h"

namespace game {

void Fish::initGold() {
    Wrangle::initGold();
    gold = rules::scaled(gold, Player::i().getMultiplier("fishGold"));
}

void Fish::caught() {
    Player::i().fish_caught_total += 1;
    GameSound::sfxOneOf("caught_fish", 3);
    Wrangle::caught();
}

} // namespace game
