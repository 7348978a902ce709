#include "game/display/PrestigeDetail.h"

namespace game {

void PrestigeDetail::build() {}

void PrestigeDetail::onClickPrestige() {}

void PrestigeDetail::onClickNo() {
    close();
}

} // namespace game
