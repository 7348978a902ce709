#pragma once

#include "game/Singleton.h"
#include "game/display/NiceText.h"

#include <map>

namespace game {

class HudSkill;

/// The strip in the lowest quarter of the screen: the current RPS, the tap damage and the
/// deckhands' RPS, over the row of skill buttons that its tick drives. Only the buttons take
/// touches, so a tap on the figures still strikes the target. One per game root.
class HudStats : public Sprite, public Singleton<HudStats> {
public:
    static constexpr int polling_dps_per_sec = 4;
    /// The age limit of the tap record.
    static constexpr int average_last_secs = 3;

    void init();
    /// Adds the buttons of owned skills that have none yet, each in the slot of its place in the
    /// catalogue.
    void addHudSkills();
    void tick();

    std::shared_ptr<NiceText> statCurrentDPS;
    std::shared_ptr<NiceText> statTapDMG;
    std::shared_ptr<NiceText> statHeroRPS;
    /// The last pearl price of clearing the cooldowns that was announced.
    int last_pearl = 0;
    /// The hits that count as taps, by the millisecond they struck in.
    std::map<double, double> last_RPS;
    std::map<std::string, std::shared_ptr<HudSkill>, std::less<>> hudSkills;
};

} // namespace game
