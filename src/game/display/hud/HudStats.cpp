#include "game/display/hud/HudStats.h"

namespace game {

void HudStats::init() {}

void HudStats::addHudSkills() {}

void HudStats::tick() {}

} // namespace game
