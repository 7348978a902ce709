#pragma once

#include "game/display/AlertPaper.h"

namespace game {

/// Stands between the prestige row and the prestige: what the player keeps, the mana award in
/// parts, and a confirm button that takes four taps.
class PrestigeDetail : public AlertPaper {
public:
    void onClickPrestige();
    void onClickNo();

protected:
    void build() override;

private:
    int taps = 0;
};

} // namespace game
