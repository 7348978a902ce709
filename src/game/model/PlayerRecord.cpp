/*
 * Gives access to the player's record by field name and converts it to and from its saved form.
 * One table pairs each declared name with its member, and set, number and toMap all work through
 * it; other names live in the `attached` map. Decoding starts from a record of defaults and passes
 * each stored value through set, so one that does not fit leaves the default in place. The ledger
 * takes its own path under the name "owed".
 */
#include "game/model/PlayerRecord.h"

#include "base/Amf3.h"
#include "base/Error.h"

#include <array>
#include <cmath>
#include <variant>

namespace game {

namespace {

using R = PlayerRecord;

// The type held in the variant picks the matching assign overload and the way read makes a Value.
// A member of a further type needs an alternative here and an assign of its own, and a member
// without a row in FIELDS is not saved.
struct Field {
    std::string_view name;
    std::variant<double R::*, int R::*, std::string R::*, Map R::*, OwnedItems R::*> member;
};

/// The declared fields, in the order in which they are saved.
constexpr auto FIELDS = std::to_array<Field>({
    {"id", &R::id},
    {"gets", &R::gets},
    {"level", &R::level},
    {"level_max", &R::level_max},
    {"last_save", &R::last_save},
    {"level_count", &R::level_count},
    {"gold_balance", &R::gold_balance},
    {"gold_total", &R::gold_total},
    {"pearl_balance", &R::pearl_balance},
    {"pearl_total", &R::pearl_total},
    {"mana_balance", &R::mana_balance},
    {"mana_total", &R::mana_total},
    {"prestige_total", &R::prestige_total},
    {"c_days", &R::c_days},
    {"days_seen", &R::days_seen},
    {"last_day_seen", &R::last_day_seen},
    {"donation_balance", &R::donation_balance},
    {"tap_total", &R::tap_total},
    {"fish_caught_total", &R::fish_caught_total},
    {"boss_caught_total", &R::boss_caught_total},
    {"rare_caught_total", &R::rare_caught_total},
    {"crit_total", &R::crit_total},
    {"dmg_total", &R::dmg_total},
    {"dmg_total_max", &R::dmg_total_max},
    {"rps_total", &R::rps_total},
    {"rps_total_max", &R::rps_total_max},
    {"rps_current_max", &R::rps_current_max},
    {"get_count", &R::get_count},
    {"avatar_id", &R::avatar_id},
    {"avatar_name", &R::avatar_name},
    {"max", &R::max},
    {"data", &R::data},
    {"settings", &R::settings},
    {"device", &R::device},
    {"purchase", &R::purchase},
});

// The attached fields whose shape the game relies on.
constexpr auto ATTACHED_MAPS =
    std::to_array<std::string_view>({"passive_stats", "ref", "achievement_published"});
// These have no member in the record. The list only makes fitsAttached refuse values that are not
// numbers, which code reading them counts on.
constexpr auto ATTACHED_NUMBERS = std::to_array<std::string_view>(
    {"corrupt_at", "last_update", "last_backup", "on_update_clear", "ad_gold_boost", "ad_last",
     "hero_level_total", "skills_used_total", "prestige_at", "prestige_lost_gold",
     "prestige_lost_dps", "rate_last", "rate_no", "rated_us"});

const char* const TYPE_NAME = "Player";
const char* const OWED = "owed";

const Field* declared(std::string_view name) {
    const auto* found = std::ranges::find(FIELDS, name, &Field::name);
    return found == FIELDS.end() ? nullptr : found;
}

/// Servers write numbers as texts too.
bool isNumeric(const Value& value) {
    return !value.isNull() && !std::isnan(value.toNumber());
}

void assign(double& field, const Value& value) {
    field = isNumeric(value) ? base::clampFinite(value.toNumber()) : field;
}

// Takes 12.9 as 12, and leaves the field alone when the value is no number.
void assign(int& field, const Value& value) {
    field = isNumeric(value) ? toInt32(value.toNumber()) : field;
}

void assign(std::string& field, const Value& value) {
    if (value.text() != nullptr || value.number() != nullptr) {
        field = value.toText();
    }
}

// The map is replaced as a whole, not merged, so keys missing from the new value are gone
// afterwards.
void assign(Map& field, const Value& value) {
    if (const Map* map = value.map()) {
        field = *map;
    }
}

void assign(OwnedItems& field, const Value& value) {
    if (const Map* map = value.map()) {
        field = OwnedItems(*map);
    }
}

Value read(const PlayerRecord& record, const Field& field) {
    // OwnedItems is the one member type that has to be turned into a Map first; the others convert
    // to a Value directly.
    return std::visit(
        [&]<class T>(T R::*member) -> Value {
            if constexpr (std::is_same_v<T, OwnedItems>) {
                return (record.*member).toMap();
            } else {
                return record.*member;
            }
        },
        field.member);
}

// The known fields also accept null, which lets a server clear them. Names in neither list are
// kept whatever their value, apart from "owed".
bool fitsAttached(std::string_view name, const Value& value) {
    if (std::ranges::count(ATTACHED_MAPS, name) > 0) {
        return value.isNull() || value.map() != nullptr;
    }
    if (std::ranges::count(ATTACHED_NUMBERS, name) > 0) {
        return value.isNull() || isNumeric(value);
    }
    // A server that echoes the record must not make its debts owed again.
    return name != OWED;
}

} // namespace

void PlayerRecord::set(const std::string& name, const Value& value) {
    // The test looks at the number as it would be stored, so 0.9 is refused too, since it would
    // become level 0.
    if (name == "level" && toInt32(value.toNumber()) < 1) {
        return;
    }
    if (const Field* field = declared(name)) {
        std::visit([&](auto member) { assign(this->*member, value); }, field->member);
    } else if (fitsAttached(name, value)) {
        attached[name] = value;
    }
}

double PlayerRecord::number(std::string_view name) const {
    const Field* field = declared(name);
    return base::clampFinite(field != nullptr ? read(*this, *field).toNumberOrZero()
                                              : attached.get(name).toNumberOrZero());
}

// The result goes into `attached` whatever the name, so this is only for names outside FIELDS. For
// a declared one the member would stay as it was, and toMap would write the attached copy over it.
void PlayerRecord::count(std::string_view name, double amount) {
    attached[name] = base::clampFinite(number(name) + amount);
}

// A setting that is missing or is no number counts as 1, the same as its default.
int PlayerRecord::setting(std::string_view name) const {
    const Value& value = settings.get(name);
    return isNumeric(value) ? toInt32(value.toNumber()) : 1;
}

Map PlayerRecord::toMap() const {
    Map record;
    record.typeName = TYPE_NAME;
    // The count covers the declared fields alone, so they have to go in first; the attached ones
    // and the ledger follow as extra entries.
    record.sealedCount = FIELDS.size();
    for (const Field& field : FIELDS) {
        record[field.name] = read(*this, field);
    }
    for (const auto& [name, value] : attached) {
        record[name] = value;
    }
    if (Map owed = ledger.toMap(); !owed.empty()) {
        record[OWED] = std::move(owed);
    }
    return record;
}

base::Bytes PlayerRecord::encode() const {
    return base::encodeAmf3(toMap());
}

std::optional<PlayerRecord> PlayerRecord::decode(base::ByteSpan bytes) {
    Value stored;
    try {
        stored = base::decodeAmf3(bytes);
    } catch (const base::Error&) {
        return std::nullopt;
    }
    // Bytes can be valid AMF3 and still hold something else, so the type name must match as well.
    if (stored.entries().typeName != TYPE_NAME) {
        return std::nullopt;
    }
    PlayerRecord record;
    for (const auto& [name, value] : stored.entries()) {
        record.set(name, value);
    }
    // The ledger is read here directly because set refuses "owed". Only the player's own saved
    // bytes bring debts back, not a server's reply.
    record.ledger.read(stored[OWED]);
    return record;
}

} // namespace game
