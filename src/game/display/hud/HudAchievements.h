#pragma once

#include "game/Singleton.h"
#include "game/display/AlertPaper.h"

namespace game {

/// The achievements popup: a row for each achievement, with its progress and a button that hands
/// a reached tier in for pearls. Built on its first opening and kept hidden between openings.
class HudAchievements : public AlertPaper, public Singleton<HudAchievements> {
public:
    void open();
    void close() override;
    void update();
    /// How many achievements can be handed in now.
    int handInCount();
};

} // namespace game
