/*
 * Keeps the table of multipliers for damage, gold and skills, and answers lookups from it. The
 * table lives in the game's vars and is filled at the first lookup: start values first, then the
 * deckhands' upgrades, then the boosts of the powers. It does not follow later purchases by
 * itself; rebuildMultipliers has to run again for them. Temporary multipliers are kept apart and
 * multiplied in at each lookup, so they take effect without a rebuild.
 */
#include "game/Game.h"
#include "game/model/Player.h"
#include "game/util/Language.h"
#include "game/util/TWUtils.h"

#include <cmath>

namespace game {

namespace {

constexpr double GOLD_BOOST_SECS = 4 * 3600;
/// The power that strengthens the others' shares of all damage.
constexpr std::string_view POWER_OF_POWERS = "25_po";

/// These two stand for one multiplier for each skill.
bool isSkillFamily(std::string_view name) {
    return name == "cooldown" || name == "duration";
}

// Values are stored as 1 plus the bonus. A start of 1.01 is thus a bonus of 1 percent, and 1.1 one
// of 10 percent.
double startValue(std::string_view name) {
    if (name == "criticalChance") {
        return 1.01;
    }
    return name == "criticalDamage" ? 1.1 : 1;
}

/// A name that the catalogue does not list cannot be raised.
void raise(std::string_view name, double amount) {
    auto& table = Game::i().vars.multipliers;
    if (const auto found = table.find(name); found != table.end()) {
        found->second = base::clampFinite(found->second + amount);
    }
}

// Rounds the percentage to two decimals before it becomes a fraction: 12.346 gives 1235 and then
// 0.1235.
double asFraction(double percent) {
    return roundHalfUp(percent * 100) / 10'000;
}

void applyUpgrades(const OwnedItem& deckhand) {
    const int count = deckhand.record.upgradeCount();
    if (count == 0) {
        return;
    }
    // The slot for this number of upgrades is reset to 1 first, so a rebuild does not add the same
    // upgrades twice. Two damage upgrades of 1 and 0.5 leave 2.5 in it. Upgrades of other types go
    // into the shared table instead.
    double& ownDamage = deckhand.entry.hero_damage[count] = 1;
    const auto upgrades = deckhand.entry.upgrades();
    for (int k = 0; k < count && k < std::ssize(upgrades); ++k) {
        if (upgrades[k].type == "heroDamage") {
            ownDamage += upgrades[k].value;
        } else {
            raise(upgrades[k].type, upgrades[k].value);
        }
    }
}

void applyBoost(const OwnedItem& power) {
    const std::string type = power.entry.text("type");
    // For a skill family the key needs the skill's id, as in "cooldown_3", to match the keys that
    // rebuildMultipliers makes; any other form would be ignored by raise.
    raise(isSkillFamily(type) ? type + "_" + power.entry.text("skill_id") : type,
          asFraction(power.record.powerBoost()));
}

} // namespace

double Player::getMultiplier(std::string_view name) {
    const double value = getMultiplierWrapped(name);
    if (name == "allDamage") {
        // Both values contain the base of 1, so one of them is taken off again: 1.5 and 1.25 give
        // 1.75, not 2.75.
        const double sum = value + getMultiplierWrapped("allDamageFromPower") - 1;
        return base::clampFinite(roundHalfUp(sum * 100) / 100);
    }
    // The boost adds 1 to the factor and does not double it: 1.5 becomes 2.5.
    return name == "goldAmount" && hasGoldBoost() ? value + 1 : value;
}

double Player::getMultiplierWrapped(std::string_view name) {
    const auto& table = Game::i().vars.multipliers;
    // An empty table means that it has not been built yet. A name that is absent even afterwards
    // counts as 1, and a temporary multiplier still applies to it.
    if (table.empty()) {
        rebuildMultipliers();
    }
    const auto found = table.find(name);
    return (found == table.end() ? 1 : found->second) * getTempMultiplier(name);
}

void Player::rebuildMultipliers() {
    Game& game = Game::i();
    auto& table = game.vars.multipliers;
    // Never empty from here on, so the powers can read it while it is being filled.
    table = {{"", 1}};
    for (const auto& [name, entry] : game.data.group("upgradeTranslation")) {
        if (!isSkillFamily(name)) {
            table[name] = startValue(name);
            continue;
        }
        for (const auto& [skillId, skillEntry] : game.data.group("Skill")) {
            table[std::string(name).append("_").append(skillId)] = 1;
        }
    }

    for (const OwnedItem& deckhand : owned("Hero")) {
        applyUpgrades(deckhand);
    }

    data["Power"]; // saved from now on, as a purchase of a power expects
    const auto powers = owned("Power");
    // The powers are applied in two passes because the amounts of the others depend on
    // POWER_OF_POWERS, whose boost must be in the table before they are worked out. That power
    // itself adds no share to "allDamageFromPower".
    for (const OwnedItem& each : powers) {
        if (each.entry.id == POWER_OF_POWERS) {
            applyBoost(each);
        }
    }
    for (const OwnedItem& each : powers) {
        if (each.entry.id != POWER_OF_POWERS) {
            raise("allDamageFromPower", asFraction(each.record.powerAllDmg()));
            applyBoost(each);
        }
    }
}

// The stored number is an increase, so 2 gives a factor of 3. A missing or negative one gives 1.
double Player::getTempMultiplier(std::string_view name) {
    const auto& stored = Game::i().vars.temp_multipliers;
    const auto found = stored.find(name);
    return found != stored.end() && found->second >= 0 ? 1 + found->second : 1;
}

void Player::setTempMultiplier(const std::string& name, double number) {
    Game::i().vars.temp_multipliers[name] = number;
    // These two feed the cached damage figures, which are worked out again at once so that the HUD
    // shows the change.
    if (name == "heroSpeed") {
        rpsTotal(true);
    } else if (name == "tapDamage") {
        dmgTotal(true);
    }
}

// For this name the stored number is the factor itself, so the 1 that getTempMultiplier adds comes
// off again: a stored 3 makes the deckhands three times as fast. With none stored, or 0, the speed
// is normal.
double Player::heroSpeed() {
    const double stored = getTempMultiplier("heroSpeed") - 1;
    return stored != 0 ? stored : 1;
}

bool Player::hasGoldBoost() const {
    const double startedAt = attached.get("ad_gold_boost").toNumberOrZero();
    return startedAt != 0 && startedAt >= TWUtils::time() - GOLD_BOOST_SECS;
}

std::optional<std::string> Player::goldBoostTimeLeft() const {
    if (!hasGoldBoost()) {
        return std::nullopt;
    }
    return TWUtils::niceTime(number("ad_gold_boost") + GOLD_BOOST_SECS,
                             {.depth = 2, .shortNames = true});
}

std::string Player::getMultipliers() {
    // The rebuild comes first because it also refreshes the hero_damage slots that the sum below
    // reads.
    rebuildMultipliers();
    double deckhandFactors = 0;
    for (const OwnedItem& deckhand : owned("Hero")) {
        if (const int count = deckhand.record.upgradeCount(); count > 0) {
            deckhandFactors += deckhand.entry.hero_damage[count];
        }
    }

    std::string summary = "{Deckhand Multipliers}:\n";
    bool amongPowers = false;
    for (const GameObject* entry : Game::i().data.inOrder("upgradeTranslation")) {
        const bool perDeckhand = entry->id == "heroDamage";
        const double value = perDeckhand ? deckhandFactors : getMultiplier(entry->id) - 1;
        // Multipliers without a bonus are left out of the text.
        if (value == 0 || std::isnan(value)) {
            continue;
        }
        // The heading is written once, before the first power that has a bonus. This relies on the
        // catalogue listing the powers after the other entries.
        if (!amongPowers && entry->text("type") == "power") {
            amongPowers = true;
            summary += "{Power Multipliers}:\n";
        }
        const std::string label = Language::resolve(perDeckhand ? "sumOfDeckhands" : entry->id);
        summary += " - " + Language::withPercent(label, TWUtils::niceRound(value * 100)) + "\n";
    }
    return summary;
}

} // namespace game
