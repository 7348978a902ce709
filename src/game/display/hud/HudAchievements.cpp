#include "game/display/hud/HudAchievements.h"

namespace game {

void HudAchievements::open() {}

void HudAchievements::close() {
    AlertPaper::close();
}

void HudAchievements::update() {}

int HudAchievements::handInCount() {
    return 0;
}

} // namespace game
