#pragma once

#include "game/display/Gem.h"

namespace game::Mana {

void spawn(double amount, double duration = 1, const PickupSource& source = {},
           bool straight = true);

// What a prestige would award now: two parts, doubled, times the powers' bonus.

double getManaFromHeroes();
double getManaFromLevelCompleted();
double getManaTotal(bool withoutBonus = false);

} // namespace game::Mana
