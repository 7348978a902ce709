#pragma once

#include "base/Bytes.h"
#include "game/model/Ledger.h"
#include "game/model/OwnedItems.h"

namespace game {

/// Everything that is kept about the player, as a plain value. The names of its fields are those
/// of the save and of the server. Stores into the int fields cut the fraction and wrap.
struct PlayerRecord {
    /// From the server. NaN or 0 until it has given one; -1 for one that was refused.
    double id = std::numeric_limits<double>::quiet_NaN();
    int gets = 0;
    int level = 1;
    int level_max = 1;
    int last_save = 0;
    /// The stage counter. The boss comes when it reaches the stage's size.
    int level_count = 0;
    double gold_balance = 0;
    double gold_total = 0;
    int pearl_balance = 0;
    int pearl_total = 0;
    int mana_balance = 0;
    int mana_total = 0;
    double prestige_total = 0;
    /// Consecutive days played.
    int c_days = 0;
    int days_seen = 0;
    int last_day_seen = 0;
    int donation_balance = 0;
    double tap_total = 0;
    double fish_caught_total = 0;
    double boss_caught_total = 0;
    double rare_caught_total = 0;
    double crit_total = 0;
    double dmg_total = 0;
    double dmg_total_max = 0;
    /// Without the speed skill. It is also the cache of that sum.
    double rps_total = 0;
    double rps_total_max = 0;
    double rps_current_max = 0;
    double get_count = 0;
    std::string avatar_id = "male_av";
    std::string avatar_name = "All Mighty Tidewell";
    Map max;
    OwnedItems data;
    Map settings{{"music", 1}, {"sfx", 1}, {"alerts", 1}};
    Map device;
    /// The store orders already credited, by order id.
    Map purchase;

    /// Fields that came later, or from the server, whether or not the game knows them.
    Map attached;
    /// Saved as the attached field "owed".
    Ledger ledger;

    /// Sets any field by name. A value that does not fit the field is ignored.
    void set(const std::string& name, const Value& value);
    /// Any field as a number; 0 when it is missing or is none.
    double number(std::string_view name) const;
    /// Raises an attached counter, from 0 when it is missing.
    void count(std::string_view name, double amount = 1);
    /// One of the `settings` "music", "sfx" and "alerts".
    int setting(std::string_view name) const;

    /// As it is sent.
    Map toMap() const;
    /// As it is saved and backed up: one AMF3 object of the type "Player".
    base::Bytes encode() const;
    /// Nothing when the bytes are anything else.
    static std::optional<PlayerRecord> decode(base::ByteSpan bytes);
};

} // namespace game
