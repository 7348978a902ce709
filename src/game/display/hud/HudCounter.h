#pragma once

#include "game/display/NiceText.h"
#include "game/util/GameImage.h"
#include "game/util/GameSprite.h"

namespace game {

/// The pearl or the mana balance at an edge of the top HUD. It hides beside the screen unless
/// pieces are flying to it.
class HudCounter : public GameSprite {
public:
    static constexpr double ICON_SCALE = 0.7;

    HudCounter(std::string_view texture, double middle, int balance, bool onLeft);

    /// Comes in, or stays if it was about to leave.
    void slideIn();
    void slideAwaySoon();

    std::shared_ptr<GameImage> icon;
    std::shared_ptr<NiceText> text;

private:
    double hiddenX() const;

    bool leaving = false;
};

} // namespace game
