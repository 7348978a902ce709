#include "game/display/hud/HudSettings.h"

namespace game {

void HudSettings::open() {}

void HudSettings::close() {
    AlertPaper::close();
}

int HudSettings::toggle(const std::string& /*name*/, bool /*advance*/) {
    return 0;
}

std::string HudSettings::getNameFromNumber(int value, bool onOff) {
    switch (value) {
    case 0:
        return "{Off}";
    case 1:
        return onOff ? "{On}" : "{Low}";
    case 2:
        return "{Medium}";
    default:
        return "{High}";
    }
}

void HudSettings::onGotNews(const Value& /*reply*/) {}

} // namespace game
