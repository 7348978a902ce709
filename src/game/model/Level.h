#pragma once

#include "game/Prelude.h"

#include <set>

namespace game {

/// A location on screen: its background and the piers that the deckhands stand on. Its statics
/// answer what the rest of the game asks about the current level.
class Level : public Sprite {
public:
    /// For the player's current level.
    Level();

    /// Puts the current level's location over the one that shows.
    static void loadLevel();
    /// The number of targets in a stage, the boss included.
    static int fishPerLevel();
    /// What a fish of that level paid when this game root first asked.
    static double getBaseGold(int level);
    /// Writes the location and the level into the HUD's title.
    static void levelTextUpdate();

    /// Adds the piers that are still missing under the hired deckhands.
    void addPiersForHeroes();

    /// The location whose pictures and name it has.
    const std::string art;

private:
    /// By row, and whether on the left.
    std::set<std::pair<int, bool>> piers;
};

} // namespace game
