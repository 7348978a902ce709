/*
 * Works out the figures of the economy: damage, prices, the next offer, locks, percentages and
 * timings. Constants come from the catalogue entry through attribute, levels mostly from the owned
 * record, factors from the player's multipliers and the formulas from rules. getNextPurchase
 * builds an offer on rps and nextLevelCost, and getCosts takes over the price of an offer it is
 * handed. An offer's cost is kept before the multiplier, and whoever charges it applies the
 * multiplier once.
 */
#include "game/TW.h"
#include "game/model/GameObject.h"
#include "game/model/Player.h"
#include "game/model/Power.h"
#include "game/model/Rules.h"
#include "game/model/Skill.h"
#include "game/util/TWUtils.h"

#include <cmath>

namespace game {

namespace {

double multiplier(std::string_view name) {
    return Player::i().getMultiplier(name);
}

/// A factor of 0 leaves the amount as it is.
double scaledUnlessZero(double amount, double factor) {
    return factor == 0 ? amount : rules::scaled(amount, factor);
}

/// The English caption beside its text id: `lead`, a line break, and the value with its unit. A
/// deckhand's unit is " RPS", a skill's its suffix.
void caption(NextPurchase& next, std::string_view lead, const char* plainId, const char* suffixId,
             double value, const std::string& suffix) {
    const std::string amount = TWUtils::nf(value);
    const std::string unit = suffixId != nullptr ? suffix : " RPS";
    next.name = std::string(lead) + "\n+" + amount + unit;
    // A skill without a suffix takes the plain text, since the other one would have nothing to put
    // in for SUFFIX.
    next.i18n_id = suffixId == nullptr || suffix.empty() ? plainId : suffixId;
    next.i18n_key = {{"RPS", amount}, {"SUFFIX", suffix}};
}

} // namespace

double GameObject::rps(double cost, double level) const {
    const std::string_view kind = catalogueGroup();
    const int owned = ownedLevel();
    level = level != 0 ? level : owned;

    if (id == Skill::TAP) {
        // The tap's own damage plus a share of the deckhands' total: a tapDPS of 1.05 adds 5% of
        // it, and a tapDPS of 1 adds nothing.
        const double own =
            rules::tapDamage(level) * multiplier("tapDamage") * multiplier("allDamage");
        return rules::scaled(own + (multiplier("tapDPS") - 1) * Player::i().rpsTotal(), 1);
    }
    if (kind == "Skill") {
        return rules::skillValue(attribute("base"), attribute("mult_per_level"), level);
    }
    if (kind != "Hero") {
        return 0;
    }

    if (cost == 0) {
        // A deckhand's damage is derived from the price of a level: by default the owned one, or
        // the entry's base cost before the hire. getNextPurchase passes the next price together
        // with the next level instead.
        cost = owned != 0 ? nextLevelCost(owned) : attribute("cost");
    }
    // Asked for first: building the multipliers is what fills `hero_damage`.
    const double allDamage = multiplier("allDamage");
    const auto& factors = asset()->hero_damage;
    const auto upgraded = factors.find(upgradeCount());
    // A number of upgrades without an entry in the table counts as a factor of 1.
    const double own = upgraded == factors.end() ? 1 : upgraded->second;
    return rules::scaled(rules::heroRps(cost, level, attribute("number")) * own, allDamage);
}

double GameObject::nextLevelCost(double level) const {
    // The argument is the level to be priced, not the one before it. At an owned level of 10, no
    // argument gives the price of level 11, and an argument of 10 that of level 10.
    level = level != 0 ? level : ownedLevel() + 1;
    if (id == Skill::TAP) {
        return rules::tapPrice(level);
    }
    return catalogueGroup() == "Skill"
               ? rules::skillPrice(attribute("cost"), attribute("pow"), level)
               : rules::heroPrice(attribute("cost"), level);
}

double GameObject::upgradeCost(int upgrade) const {
    // Upgrades count from 1 and the table from 0; at() throws for 0 or for a number past the
    // table. The price is 5 times that of the level after the unlock level, and 15 times for the
    // last upgrade: a level price of 200 makes 1000 or 3000.
    const int unlockLevel = TW::UPGRADE_LEVELS.at(upgrade - 1);
    return rules::scaled(nextLevelCost(unlockLevel + 1),
                         unlockLevel == TW::UPGRADE_LEVELS.back() ? 15 : 5);
}

NextPurchase GameObject::getNextPurchase(bool skipUpgrades) const {
    NextPurchase next;
    if (id == Skill::PRESTIGE) {
        return {.buy = true, .i18n_id = "PRESTIGE_UC", .name = "PRESTIGE"};
    }
    if (group != "Hero" && group != "Skill") {
        // The empty offer has a cost of 0, on which getCosts falls back to the record's own
        // prices. buyOnce relies on this for the Special group.
        return next;
    }

    const GameObject* owned = obj();
    const int level = ownedLevel();
    // Before the first purchase the caption shows level 1, which is what the player would get.
    const double current = rps(0, owned != nullptr ? level : 1);
    const int bought = owned != nullptr ? owned->upgradeCount() : 0;
    const auto offered = skipUpgrades ? std::vector<Upgrade>() : upgrades();
    next.cost = nextLevelCost();

    if (owned == nullptr && group == "Hero") {
        next.hire = true;
        caption(next, "HIRE:", "Hire_RPS_lf", nullptr, current, "");
    } else if (owned == nullptr) {
        next.buy = true;
        caption(next, "BUY SKILL:", "Buy_Skill_RPS_lf", "Buy_Skill_RPS_SUFFIX_lf", current,
                text("suffix"));
    } else if (bought < std::ssize(offered) && level >= TW::UPGRADE_LEVELS.at(bought)) {
        // Upgrades go in order and ahead of the next level. With two bought, the third is offered
        // once the level reaches UPGRADE_LEVELS[2], and its price replaces the level price set
        // above.
        next.is_upgrade = true;
        next.i18n_id = "DYNAMIC";
        next.name = "{Unlock Upgrade}\n{" + offered[bought].name + "}";
        next.cost = upgradeCost(bought + 1);
    } else {
        // Rounded up, so that a small gain does not show as nothing: 0.3 becomes 1.
        const double gain = std::ceil(rps(next.cost, level + 1) - current);
        caption(next, "Level Up", "Level_Up_RPS_lf",
                group == "Skill" ? "Level_Up_RPS_Suffix_lf" : nullptr, gain, text("suffix"));
    }
    // Both prices are kept: this one is compared with the balance, while getCosts starts from
    // `cost` and applies the multiplier itself.
    next.cost_actual = scaledUnlessZero(next.cost, multiplier("upgradeCost"));
    return next;
}

LevelRun GameObject::totalUpgradeCost(int levels) const {
    constexpr int DEFAULT_LEVELS = 100;
    // 0 stands for the default, not for an empty run.
    levels = levels != 0 ? levels : DEFAULT_LEVELS;
    LevelRun run;
    const int owned = ownedLevel();
    const double factor = multiplier("upgradeCost");
    for (; run.total_levels < levels; ++run.total_levels) {
        const double price = nextLevelCost(owned + run.total_levels + 1);
        const double actual = scaledUnlessZero(price, factor);
        // Compares the running sum, not the single price. With 250 gold, a factor of 1 and prices
        // of 100, 110 and 121, it stops after two levels at 210, because the third would need 331.
        if (Player::i().gold_balance < run.total_cost_actual + actual) {
            break;
        }
        run.total_cost += price;
        run.total_cost_actual += actual;
    }
    return run;
}

Costs GameObject::getCosts(const NextPurchase* next) const {
    const Value& listed = get("costs");
    // Gold may be listed under either key; "cost" wins when it is set.
    Costs costs{.gold = listed[listed["cost"] ? "cost" : "gold"].toNumberOrZero(),
                .pearl = listed["pearl"].toNumberOrZero(),
                .mana = listed["mana"].toNumberOrZero(),
                .dollar = listed["dollar"].toNumberOrZero()};
    if (next != nullptr && next->cost != 0) {
        // Must be the price before the multiplier, which is applied below; cost_actual would have
        // it applied twice.
        costs.gold = next->cost;
    } else if (number("cost") != 0) {
        costs.gold = number("cost");
    }
    if (costs.gold != 0) {
        costs.gold = scaledUnlessZero(costs.gold, multiplier("upgradeCost"));
    }
    if (id == "skill_sp") {
        // Replaces a listed pearl price, since this one depends on how much cooldown there is to
        // clear at the moment.
        costs.pearl = rules::cooldownPrice(Skill::totalCooldownTime());
    }
    if (group == "Power") {
        costs.mana = powerCost();
    }
    return costs;
}

int GameObject::lockedUntil() const {
    // An entry without a requirement comes out as 0, which is never above a tap level, so it is
    // not locked. A requirement of 25 returns 25 at tap level 24 and 0 at 25.
    const int required = toInt32(get("req")["level"].toNumber());
    return required > Player::i().tap().level() ? required : 0;
}

bool GameObject::isMaxedOut() const {
    // A max_level of 0, or none, means no limit. Only a catalogue entry can be maxed out; an owned
    // record or an order never is.
    return is_asset && number("max_level") != 0 && obj() != nullptr &&
           ownedLevel() >= number("max_level");
}

bool GameObject::isOnPurchaseSpree() const {
    // A single purchase is no spree: the count reaches 1 only with a second one inside the window.
    return purchase_count >= 1 && last_purchased > TWUtils::mtime() - SPREE_MS;
}

int GameObject::powerLevel() const {
    if (catalogueGroup() != "Power") {
        return 0;
    }
    // An order's own level comes first, so that its figures can be shown for a level the player
    // does not have.
    const GameObject* record = level() != 0 ? this : Player::i().power(id);
    return record != nullptr ? record->level() : 0;
}

double GameObject::powerBoost() const {
    return powerLevel() * attribute("per_level");
}

double GameObject::powerAllDmg() const {
    const int level = powerLevel();
    return level == 0 ? 0
                      : rules::powerAllDamage(attribute("ad0"), attribute("adpl"), level,
                                              multiplier("allDamageFromPowerMult"));
}

double GameObject::powerCost() const {
    if (id == Power::NEXT) {
        return rules::nextPowerPrice(static_cast<int>(Player::i().owned("Power").size()));
    }
    // The next step of what is owned, also when this record stands for another level.
    const GameObject* owned = Player::i().power(id);
    // A power not owned yet is priced as at level 1.
    return rules::powerPrice(attribute("x"), attribute("y"),
                             std::max(owned != nullptr ? owned->level() : 0, 1));
}

double GameObject::powerCostTotal() const {
    // Goes by the order's own level when it has one, unlike powerCost, which asks for the player's
    // record.
    return rules::powerRefund(attribute("x"), attribute("y"), std::max(powerLevel(), 1));
}

double GameObject::powerSalvageCost() const {
    return rules::salvagePrice(powerCostTotal());
}

int GameObject::getCooldown() const {
    // The multiplier's name ends in the skill's id, so each skill has its own; without a catalogue
    // entry the result is 0.
    return toInt32(
        scaledUnlessZero(std::trunc(attribute("cooldown")), multiplier("cooldown_" + id)));
}

int GameObject::getLastsFor() const {
    return toInt32(
        scaledUnlessZero(std::trunc(attribute("lasts_for")), multiplier("duration_" + id)));
}

double GameObject::getCooldownSecs() const {
    const double startedAt = number("started_at");
    if (startedAt == 0 || getCooldown() == 0) {
        return 0;
    }
    // The start is in milliseconds and is rounded up to a second. Started at 10200 ms, with 30 s
    // of use and 600 s of cooldown, it is ready at 11 + 30 + 600 = 641, so 41 s are left at second
    // 600.
    const double readyAt = std::ceil(startedAt / 1000) + getLastsFor() + getCooldown();
    return std::max(readyAt - TWUtils::time(), 0.0);
}

double GameObject::getWaitingSecs() const {
    // The speed divides the wait: 10 s at a speed of 2 become 5 s.
    return attribute("waiting_secs") / Player::i().heroSpeed();
}

} // namespace game
