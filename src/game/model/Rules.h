#pragma once

/// The arithmetic of the game, as pure functions. Every result is finite.
namespace game::rules {

/// The usual length of a stage, whose last target is the boss.
constexpr int FULL_STAGE = 10;
/// The size multiplier of a location's final boss.
constexpr int FINAL_BOSS = 10;

/// An amount times a factor, as a whole number.
double scaled(double amount, double factor);

// Targets. A `bossMult` of 0 is a fish.

int bossMult(int level);
double health(int level, int bossMult = 0);
/// What a target of this health pays under the "goldAmount" factor.
double gold(double health, int level, int bossMult, double goldAmount);
/// Under the "fishPerStage" factor; never less than the boss alone.
int stageSize(double fishPerStage);

// Damage, before multipliers

double tapDamage(double level);
double skillValue(double base, double perLevel, double level);
/// For the price of the deckhand's level, that level, and its place in the roster.
double heroRps(double cost, double level, double number);

// Gold prices of a level, before multipliers

double tapPrice(double level);
double skillPrice(double cost, double growth, double level);
double heroPrice(double cost, double level);

// Mana and pearls

double nextPowerPrice(int powersOwned);
/// Of the step up from that level.
double powerPrice(double x, double y, double level);
double powerRefund(double x, double y, double level);
double salvagePrice(double refund);
/// A power's share of all damage, in percent.
double powerAllDamage(double first, double perLevel, double level, double strength);
double cooldownPrice(int minutes);
double manaFromHeroes(double heroLevels);
double manaFromLevel(int level);

// Time away

struct Haul {
    double gold = 0;
    int fish_caught = 0;
    int boss_caught = 0;
    int levels = 0;
    /// Steps of the stage counter.
    int level_count = 0;
};

/// What deckhands of that damage per second catch in that time, from a level and stage counter.
Haul offlineHaul(int level, int counter, double rps, double seconds, double goldAmount);

/// The highest level, up to this one, whose next target takes at most an hour.
int sustainableLevel(int level, int counter, double damagePerSecond);

} // namespace game::rules
