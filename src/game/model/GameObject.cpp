/*
 * Turns an open record into a typed object and back, and answers questions about it in each of its
 * roles. The constructor lifts a few keys into members and leaves the rest in fields; toMap joins
 * them again. asset() leads from a record to the catalogue by id, obj() from the catalogue to the
 * player's record by group and id, and the helpers at the end put a default in place of a missing
 * one. The descriptions take their figures from the value and reward methods.
 */
#include "game/model/GameObject.h"

#include "base/Unicode.h"
#include "game/Game.h"
#include "game/TW.h"
#include "game/model/Player.h"
#include "game/model/Power.h"
#include "game/object/Achievement.h"
#include "game/util/Language.h"
#include "game/util/TWUtils.h"

#include <fmt/core.h>

namespace game {

namespace {

/// Far beyond any level that gold can buy, and far from the end of an int.
constexpr double HIGHEST_LEVEL = 1e9;

std::string textOf(const Value& value) {
    return value.isNull() ? "" : value.toText();
}

// The reverse of textOf. Null and empty text both load as empty and save as null, so the two
// cannot be told apart afterwards.
Value textOrNull(const std::string& text) {
    return text.empty() ? Value() : Value(text);
}

std::string withSign(double percent) {
    return (percent > 0 ? "+" : "") + TWUtils::niceRound(percent);
}

/// What a power raises, as "Boss Time" or "Cannonball Cooldown".
std::string boostName(const GameObject& power, bool translated) {
    const std::string type = power.text("type");
    const GameObject* multiplier = Game::i().data.find("upgradeTranslation", type);
    const std::string english = multiplier != nullptr ? multiplier->text("nice_name") : type;
    const std::string* own =
        translated && Game::i().lang != "en" ? Language::find(type + "-nice-name") : nullptr;
    // Falls back in steps: the translated name, the English one, and the bare type when the
    // catalogue has no translation entry for it.
    std::string name = own != nullptr ? *own : english;

    const GameObject* skill = Game::getAsset(power.text("skill_id"));
    // These two names say nothing without the skill they act on, so its name goes in front. The
    // test is on the English name, so it works whatever language is shown.
    if (skill != nullptr && (english == "Duration" || english == "Cooldown")) {
        return (translated ? skill->nameI18n() : skill->name) + " " + name;
    }
    return name;
}

} // namespace

GameObject::GameObject(const Map& record) {
    for (const auto& [key, value] : record) {
        if (key == "id") {
            id = textOf(value);
        } else if (key == "name") {
            name = textOf(value);
        } else if (key == "group") {
            group = textOf(value);
        } else if (key == "last_purchased") {
            // Null keeps the NaN that stands for never bought. NaN compares false, so such a
            // record is on no purchase spree.
            last_purchased = value.isNull() ? last_purchased : value.toNumber();
        } else if (key == "purchase_count") {
            purchase_count = toInt32(value.toNumber());
        } else {
            fields[key] = value;
        }
    }
}

Map GameObject::toMap() const {
    Map record{{"id", textOrNull(id)},
               {"name", textOrNull(name)},
               {"group", textOrNull(group)},
               {"last_purchased", last_purchased},
               {"purchase_count", purchase_count}};
    record.typeName = "GameObject";
    // Counted here, while the record holds just its declared members; the open fields added below
    // must stay out of the count.
    record.sealedCount = record.size();
    for (const auto& [key, value] : fields) {
        // The constructor never leaves a member's key in fields. Code that adds to fields must not
        // either, or it would overwrite the member here.
        record[key] = value;
    }
    return record;
}

double GameObject::number(std::string_view key) const {
    return base::clampFinite(get(key).toNumberOrZero());
}

std::string GameObject::text(std::string_view key) const {
    return textOf(get(key));
}

int GameObject::level() const {
    // Clamped before the cast, because casting a double beyond the range of int is undefined. A
    // level of -2 reads as 0 and 3.7 as 3.
    return static_cast<int>(std::clamp(number("level"), 0.0, HIGHEST_LEVEL));
}

int GameObject::upgradeCount() const {
    constexpr double ALL = TW::UPGRADE_LEVELS.size();
    return static_cast<int>(std::clamp(number("upgrade_count"), 0.0, ALL));
}

std::vector<GameObject::Upgrade> GameObject::upgrades() const {
    std::vector<Upgrade> found;
    if (const List* list = get("upgrades").list()) {
        // Cut to the length of TW::UPGRADE_LEVELS, since a further upgrade has no unlock level.
        // getNextPurchase relies on this when it looks up the level with at().
        for (std::size_t i = 0; i < std::min(list->size(), TW::UPGRADE_LEVELS.size()); ++i) {
            const Value& each = (*list)[i];
            found.push_back(
                {textOf(each["name"]), textOf(each["type"]), each["value"].toNumberOrZero()});
        }
    }
    return found;
}

std::string GameObject::picture() const {
    return get("img") ? text("img") : id;
}

const GameObject* GameObject::asset() const {
    // The lookup goes by id alone, so an id has to be unique across the groups of the catalogue.
    return is_asset ? this : Game::i().data.find(id);
}

const GameObject* GameObject::obj() const {
    // A record outside the catalogue answers for itself. An order that a popup builds thus reports
    // its own level as the owned one, not the player's.
    return is_asset ? Player::i().data.find(group, id) : this;
}

std::string GameObject::nameI18n() const {
    return Language::translateDollars("$ASSET_NAME$", {{"asset_id", id}});
}

Achievement& GameObject::achievement() {
    if (!achievement_obj) {
        achievement_obj = std::make_shared<Achievement>(*this);
    }
    return *achievement_obj;
}

Value GameObject::getDescAsObj() const {
    // Goes by the catalogue's group, since owned records and orders carry none of their own. A
    // match also proves that asset() is not null, which the lines below rely on.
    if (catalogueGroup() != "Power") {
        return {};
    }
    if (id == Power::NEXT) {
        return asset()->get("desc");
    }
    return Map{{"NAME1", boostName(*asset(), true)},
               {"NAME2", Language::resolve("allDamageFromPower-nice-name")},
               {"PERCENT1", withSign(powerBoost())},
               {"PERCENT2", withSign(powerAllDmg())}};
}

std::string GameObject::descTimeLine() const {
    if (id != "ad_sp") {
        return {};
    }
    const auto timeLeft = Player::i().goldBoostTimeLeft();
    return timeLeft ? "\n~" + *timeLeft + " remaining!" : std::string();
}

std::string GameObject::getDesc(bool amountOnly) {
    if (group == "Power" && id != Power::NEXT) {
        return fmt::format("{}% {}\n{}% All Damage", withSign(powerBoost()),
                           boostName(*this, false), withSign(powerAllDmg()));
    }
    if (!get("desc")) {
        return "N/A";
    }
    const std::string description = base::replaceAll(text("desc"), "{br}", "\n") + descTimeLine();

    std::string amount;
    if (group == "Achievement") {
        amount = TWUtils::nf(achievement().amountNeeded());
    } else if (const double value = rps(); value > 0 || group == "Skill") {
        // A skill whose value is 0 still shows that 0 instead of falling through to the gold of
        // its rewards.
        amount = base::numberText(value);
    } else {
        const double gold = getRewards().gold;
        amount = id == "rain_sp" ? TWUtils::nf(gold) : base::numberText(gold);
    }
    return amountOnly ? amount : base::replaceAll(description, "{amount}", amount);
}

double GameObject::attribute(std::string_view key) const {
    const GameObject* entry = asset();
    return entry != nullptr ? entry->number(key) : 0;
}

std::string_view GameObject::catalogueGroup() const {
    const GameObject* entry = asset();
    // The view points into the entry's own string, so it must not outlive the entry.
    return entry != nullptr ? std::string_view(entry->group) : "";
}

int GameObject::ownedLevel() const {
    const GameObject* owned = obj();
    return owned != nullptr ? owned->level() : 0;
}

} // namespace game
