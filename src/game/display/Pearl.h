/*
 * Forwards a pearl spawn to Gem::spawn, by default over one second and straight.
 */
#pragma once

#include "game/display/Gem.h"

namespace game::Pearl {

inline void spawn(double amount, double duration = 1, const PickupSource& source = {},
                  bool straight = true) {
    Gem::spawn(Currency::Pearl, amount, duration, source, straight);
}

} // namespace game::Pearl
