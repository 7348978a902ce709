#pragma once

#include "game/Singleton.h"
#include "game/display/Meter.h"
#include "game/display/hud/HudCounter.h"

namespace game {

/// The head of the screen: the location, the gold, the target's health, the stage counter and a
/// boss's countdown. The model writes into its pieces directly. It lies beneath the tap catcher, so
/// its icons are children of the game root.
class HudTop : public Sprite, public Singleton<HudTop> {
public:
    void init();
    void createIcons();

    void showLevelCount();
    /// Refreshes the badge, and returns the number of achievements that are ready to hand in.
    int checkAchievements();
    /// The chest pulses while the deckhands' offline gold waits in it.
    static void passiveGoldIconCheck();

    std::shared_ptr<NiceText> _levelText;
    std::shared_ptr<GameImage> _goldImg;
    std::shared_ptr<NiceText> _gold_balanceText;
    std::shared_ptr<Meter> meter;
    std::shared_ptr<GameImage> _fishCountImg;
    std::shared_ptr<NiceText> _level_countText;
    std::shared_ptr<Meter> _timerMeter;
    std::shared_ptr<NiceText> _timerText;
    std::shared_ptr<GameImage> _timerImg;

    // Null until `createIcons`.
    std::shared_ptr<GameImage> passiveGoldIcon;
    std::shared_ptr<GameImage> settingsIcon;
    std::shared_ptr<GameImage> achievementsIcon;
    std::shared_ptr<NiceText> achievementsIconText;
    std::shared_ptr<HudCounter> _pearlContainer;
    std::shared_ptr<HudCounter> _manaContainer;
    std::shared_ptr<NiceText> _pearlText;
    std::shared_ptr<NiceText> _manaText;

private:
    void onPassiveGoldIconClick();
};

} // namespace game
