/*
 * Throws mana by way of Gem::spawn, and adds up the award that the hero levels and the player's
 * level are worth.
 */
#include "game/display/Mana.h"

#include "game/model/Player.h"
#include "game/model/Rules.h"

#include <cmath>

namespace game::Mana {

void spawn(double amount, double duration, const PickupSource& source, bool straight) {
    Gem::spawn(Currency::Mana, amount, duration, source, straight);
}

double getManaFromHeroes() {
    return rules::manaFromHeroes(Player::i().heroLevels());
}

double getManaFromLevelCompleted() {
    return rules::manaFromLevel(Player::i().level);
}

double getManaTotal(bool withoutBonus) {
    const double bonus = withoutBonus ? 1 : Player::i().getMultiplier("bonusMana");
    // Rounded up once, at the end: parts of 3.2 and 4 with a bonus of 1.5 make 21.6, so 22.
    return std::ceil((getManaFromHeroes() + getManaFromLevelCompleted()) * 2 * bonus);
}

} // namespace game::Mana
