#pragma once

#include "game/display/AlertPaper.h"

namespace game {

class GameObject;

/// Stands between the prestige row and the prestige: what the player keeps, the mana award in
/// parts, and a confirm button that takes four taps. A tap on the row makes a new one each time;
/// it is disposed when it has closed.
class PrestigeDetail : public AlertPaper {
public:
    PrestigeDetail();

    void onClickPrestige();
    void onClickNo();

    /// The prestige entry.
    const GameObject* asset;

protected:
    void build() override;

private:
    /// The award's parts and their icons; returns the lower edge.
    double addAward(double top);

    std::int32_t taps = 0;
};

} // namespace game
