/*
 * Ends a run and pays for it in two halves, with a rebuild of the game root between them.
 * prestige() resets the player's record, books the award in the ledger and saves both together;
 * payPrestigeAward() takes the award out again and spawns the mana. Until the rebuild, run_ended
 * keeps the old scene's target from taking damage or making way for another.
 */
#include "game/Game.h"
#include "game/TW.h"
#include "game/display/Mana.h"
#include "game/display/NiceText.h"
#include "game/model/Player.h"
#include "game/model/Skill.h"
#include "game/util/TWUtils.h"

#include <utility>

namespace game::Skill {

namespace {

void resetRun(Player& player, double award) {
    player.prestige_total += 1;
    // The lost gold and rps have to be counted here, before both are set to 0 below.
    player.count("prestige_lost_gold", player.gold_balance);
    player.count("prestige_lost_dps", player.rps_total);
    player.attached["prestige_at"] = TWUtils::time();

    player.level = 1;
    player.level_count = 1;
    player.attached["passive_stats"] = Map();
    player.gold_balance = 0;
    player.rps_total = 0;
    player.data["Hero"].clear();
    // The tap's record has to survive, as its level is set back to 1 right after.
    std::erase_if(player.data["Skill"], [](const auto& skill) { return skill.first != TAP; });
    player.tap().fields["level"] = 1;

    player.ledger.writeOff(Currency::Gold);
    player.ledger.prestigeAward += award;
}

/// The old scene still shows for a moment, but nothing in it counts any more.
void rebuildSoon() {
    Game& game = Game::i();
    game.vars.run_ended = true;
    game.touchable = false;
    const auto rebuild = [] {
        // The new game root loads from storage, and a reply or an order may have come meanwhile.
        Player::i().writeUser();
        Game::i().reinit();
    };
    TWUtils::delayIt("game.i.reinit", {game, rebuild}, 2);
}

} // namespace

void prestige(const GameObject& order) {
    Player& player = Player::i();
    if (Game::i().vars.change_to_waiting_to_reload) {
        // The restored save takes this run's place, and has earned no award.
        TW::vars().prestiged = 0;
        rebuildSoon();
        return;
    }

    // Copies the record part alone. If the save fails, it is assigned back, which undoes the reset
    // and the booked award in one step.
    const PlayerRecord before = player;
    resetRun(player, order.number("prestige"));
    if (!player.saveUser(true)) {
        static_cast<PlayerRecord&>(player) = before;
        NiceText::alert({.id = "Alert_Corrupt"}, ToastStyle::Red, {.force = true});
        return;
    }
    player.rebuildMultipliers();
    TW::vars().prestiged = order.number("prestige");
    NiceText::fancyTwoLine({.line_one = {"{Prestige}", -0.5, true},
                            .line_two = {"#" + base::numberText(player.prestige_total), -0.4},
                            .backdrop = BannerOptions::Backdrop::Black,
                            .duration = 2,
                            .z = 1000});
    rebuildSoon();
}

void payPrestigeAward() {
    // exchange() sets the debt to 0 as it reads it, so a second call finds nothing left to pay.
    const double award = std::exchange(Player::i().ledger.prestigeAward, 0);
    Mana::spawn(award, 1, PickupSource::rain(), false);
    Player::i().saveUser(true);
    NiceText::alert(
        {.id = "Alert_mana_prestige", .keys = {{"MANA", "+" + base::numberText(award)}}});
}

} // namespace game::Skill
