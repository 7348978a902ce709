#pragma once

#include "engine/ui/ScrollContainer.h"
#include "game/Singleton.h"
#include "game/display/AchievementItem.h"
#include "game/display/AlertPaper.h"

#include <map>

namespace game {

/// The achievements popup: a row for each achievement, with its progress and a button that hands
/// a reached tier in for pearls. Built on its first opening and kept hidden between openings,
/// until the game root is rebuilt. It also counts what can be handed in, for the top HUD's badge.
class HudAchievements : public AlertPaper, public Singleton<HudAchievements> {
public:
    /// The last count of what can be handed in.
    struct Vars {
        int hand_in_count = 0;
        double hand_in_count_mtime = 0;
    };

    HudAchievements();

    void open();
    void close() override;
    void update();
    /// How many achievements can be handed in now.
    int handInCount();

    std::shared_ptr<engine::ScrollContainer> scroll_container;
    /// By catalogue position.
    std::map<int, std::shared_ptr<AchievementItem>> items;
    Vars vars;

private:
    void firstOpening();
    void enableRows(bool enabled);
};

} // namespace game
