/*
 * Fills in maxima and a hero level total that read as 0 from the current figures, then lowers a
 * level that the player's damage cannot sustain.
 */
#include "game/util/Fixaction.h"

#include "game/display/NiceText.h"
#include "game/model/Player.h"
#include "game/model/Rules.h"

#include <fmt/core.h>

namespace game::Fixaction {

void postGetUser() {
    Player& player = Player::i();
    if (player.level_max == 0) {
        player.level_max = player.level;
    }
    if (player.rps_total_max == 0) {
        player.rps_total_max = player.rps_total;
    }
    if (player.dmg_total_max == 0) {
        player.dmg_total_max = player.dmg_total;
    }
    if (player.number("hero_level_total") == 0 && player.data.has("Hero")) {
        player.attached["hero_level_total"] = player.heroLevels();
    }
    // Comes last, so a level_max filled in above keeps the level from before the move: 40 stays 40
    // when the level drops to 35.
    january2ndAdvancedTooFar();
}

void january2ndAdvancedTooFar() {
    Player& player = Player::i();
    const double rps = player.rpsTotal();
    // A player without rps stays at the level, whatever the tap damage.
    if (rps == 0) {
        return;
    }
    const int level =
        rules::sustainableLevel(player.level, player.level_count, rps + player.dmgTotal());
    if (level < player.level) {
        NiceText::alert(fmt::format("Moved back to Level {}.", level), ToastStyle::Red,
                        {.duration = 10});
        player.level = level;
    }
}

} // namespace game::Fixaction
