#pragma once

#include "game/Prelude.h"

#include <limits>
#include <map>

namespace game {

class Achievement;

/// What a market row offers next.
struct NextPurchase {
    bool is_upgrade = false;
    /// A deckhand, or a skill, that the player does not own yet.
    bool hire = false;
    bool buy = false;
    /// The caption: a text id with its values, or "DYNAMIC" with its template in `name`.
    std::string i18n_id;
    Map i18n_key;
    std::string name;
    /// The gold price before and after the price multiplier; 0 for none.
    double cost = 0;
    double cost_actual = 0;
};

/// A price list. Dollars are only shown: the store charges them.
struct Costs {
    double gold = 0;
    double pearl = 0;
    double mana = 0;
    double dollar = 0;
};

struct Rewards {
    double gold = 0;
    double pearl = 0;
    double mana = 0;
};

/// A run of levels that the gold balance pays for.
struct LevelRun {
    double total_cost = 0;
    double total_cost_actual = 0;
    int total_levels = 0;
};

struct CanBuyOptions {
    /// A real attempt, not the market colouring a row: pearls, mana and `disabled` count too.
    bool alert = false;
    bool salvage = false;
    const NextPurchase* next = nullptr;
};

/// The one open record of the economy, in three roles: an entry of the catalogue, an item that the
/// player owns, and an order that a popup builds to buy once. The last two find their entry by id.
class GameObject {
public:
    struct Upgrade {
        std::string name;
        std::string type;
        double value = 0;
    };

    explicit GameObject(const Map& record = {});

    /// As it is saved and sent.
    Map toMap() const;

    std::string id;
    std::string name;
    /// Of catalogue entries only.
    std::string group;
    /// When it was last bought, in milliseconds, and how many quick purchases led up to that.
    double last_purchased = std::numeric_limits<double>::quiet_NaN();
    int purchase_count = 0;
    /// All the other fields.
    Map fields;

    bool is_asset = false;
    /// A deckhand's own damage factor by its number of upgrades; the multipliers fill it.
    std::map<int, double> hero_damage;

    const Value& get(std::string_view key) const { return fields.get(key); }
    /// 0, or empty, for a field that is missing.
    double number(std::string_view key) const;
    std::string text(std::string_view key) const;

    /// Of an owned record; never negative.
    int level() const;
    int upgradeCount() const;
    /// Of a deckhand's entry.
    std::vector<Upgrade> upgrades() const;
    /// The name of the texture that stands for an entry.
    std::string picture() const;

    /// The catalogue entry, or null when the catalogue has none of this id.
    const GameObject* asset() const;
    /// The player's record, or null when the entry is not owned.
    const GameObject* obj() const;

    std::string nameI18n() const;
    Achievement& achievement();

    // Values (GameObjectValues.cpp). An argument of 0 stands for what the player owns.

    /// The damage of a deckhand or of the tap, or the strength of a skill.
    double rps(double cost = 0, double level = 0) const;
    double nextLevelCost(double level = 0) const;
    /// Of a deckhand's upgrade, counted from 1.
    double upgradeCost(int upgrade) const;
    NextPurchase getNextPurchase(bool skipUpgrades = false) const;
    LevelRun totalUpgradeCost(int levels = 100) const;
    /// The level of the tap that unlocks the entry, while the player is below it; else 0.
    int lockedUntil() const;
    bool isMaxedOut() const;
    /// Whether it is being bought again and again, right now.
    bool isOnPurchaseSpree() const;

    // A power's percentages and prices, at this record's level or else at the owned one.

    double powerBoost() const;
    double powerAllDmg() const;
    double powerCost() const;
    double powerCostTotal() const;
    double powerSalvageCost() const;
    /// The values of the text "powerDesc" of a power, the own description of "0_po", and null for
    /// anything but a power.
    Value getDescAsObj() const;

    // Timings, in seconds.

    int getCooldown() const;
    int getLastsFor() const;
    /// Of an owned skill: until it is ready again, use time included.
    double getCooldownSecs() const;
    double getWaitingSecs() const;

    /// The English description, or only the amount in it.
    std::string getDesc(bool amountOnly = false);
    /// The line that the description ends with for now, in every language: the time left of the
    /// video's boost. Empty when there is none.
    std::string descTimeLine() const;

    // Buying (GameObjectPurchase.cpp).

    Costs getCosts(const NextPurchase* next = nullptr) const;
    Rewards getRewards();
    /// The refusal; empty when it can be bought.
    std::string canBuy(const CanBuyOptions& options = {});
    /// Returns whether it went through. A refusal changes nothing and shows as a toast. An
    /// achievement's pearls fly from `source`.
    bool purchase(bool upgrade = false, const DisplayObject* source = nullptr);
    /// Buys up to that many levels.
    void purchaseLoop(int levels);
    /// Pays out a pearl pack that the store has sold.
    void purchaseConsume(bool earlier);
    void emitHudBottomItemGlow() const;

private:
    static constexpr double SPREE_MS = 3000;

    /// A field of the catalogue entry; 0 without one.
    double attribute(std::string_view key) const;
    std::string_view catalogueGroup() const;
    int ownedLevel() const;
    int powerLevel() const;

    bool buyOnce(bool upgrade, const DisplayObject* source);
    std::string refusal(const NextPurchase* next);
    bool applyEffect(bool upgrade, const DisplayObject* source);
    void payRewards();
    void postPurchase(int count = 1);

    std::shared_ptr<Achievement> achievement_obj;
};

} // namespace game
