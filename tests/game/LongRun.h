#pragma once

#include "GameDriver.h"
#include "game/model/Power.h"

namespace game::testing {

/// Makes the record that of a player who has played long: every deckhand, power and skill, and
/// numbers as wide as they get. It takes effect at the next start, or once the caller rebuilds what
/// it shows.
inline void fillLongRun(GameDriver& run) {
    Player& player = run.player();
    player.level = 4321;
    player.level_max = 4321;
    player.gold_balance = player.gold_total = 3.3e95;
    player.tap_total = player.fish_caught_total = player.crit_total = 8.8e12;
    player.rare_caught_total = player.boss_caught_total = 7.7e11;
    player.pearl_balance = 987654321;
    player.mana_balance = 123456789;
    player.id = 123456789;
    for (GameObject* deckhand : run.game().data.inOrder("Hero")) {
        player.data["Hero"][deckhand->id] =
            GameObject({{"id", deckhand->id}, {"level", 987654}, {"upgrade_count", 7}});
    }
    for (const auto& [id, power] : run.game().data.group("Power")) {
        if (id != Power::NEXT) {
            const double level = power->get("max_level") ? power->number("max_level") : 999;
            player.data["Power"][id] =
                GameObject({{"id", id}, {"level", level}, {"created_at", 1}});
        }
    }
    for (const GameObject* skill : run.game().data.inOrder("Skill")) {
        GameObject& record = player.data["Skill"][skill->id];
        record.id = skill->id;
        record.fields["level"] = 250;
    }
}

} // namespace game::testing
