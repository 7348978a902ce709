/*
 * Computes healths, rewards, damage and prices from plain numbers, without shared state, and plays
 * through time away with the same formulas. Results that could outgrow a double pass through
 * finite() or scaled(), so a huge level yields a clamped number. health() feeds gold(), and both
 * feed offlineHaul(), which takes one target after another until the time runs out.
 */
#include "game/model/Rules.h"

#include "base/Numbers.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace game::rules {

using base::roundHalfUp;

namespace {

/// The bound of every loop whose length a saved record decides.
constexpr int MAX_STEPS = 1000;

double finite(double value) {
    return std::isnan(value) ? 0 : base::clampFinite(value);
}

/// The calculators know nothing of shortened stages.
int bossMultAt(int level, int counter) {
    return counter == FULL_STAGE ? bossMult(level) : 0;
}

} // namespace

double scaled(double amount, double factor) {
    return roundHalfUp(finite(amount * factor));
}

// Level 5 gives 10, level 6 gives 2, level 9 gives 7. abs() keeps the index within 0 to 4 for a
// negative level.
int bossMult(int level) {
    constexpr std::array BY_LAST_DIGIT{FINAL_BOSS, 2, 4, 6, 7};
    return BY_LAST_DIGIT[std::abs(level % 5)];
}

// Grows by 1.57 a level up to 156 and by 1.17 beyond. Level 1 gives 18.5 * 1.57, rounded to 29,
// for a fish and 58 for a boss of multiplier 2.
double health(int level, int bossMult) {
    constexpr int STEEP_UNTIL = 156;
    const double fish = 18.5 * std::pow(1.57, std::min(level, STEEP_UNTIL)) *
                        std::pow(1.17, std::max(level, STEEP_UNTIL) - STEEP_UNTIL);
    return std::max(scaled(fish, std::max(bossMult, 1)), 1.0);
}

// The health passed in already holds bossMult, so size counts twice for a boss: 58 health at level
// 1 makes ceil(1.19) = 2, times 2 is 4, against 1 for a fish of 29.
double gold(double health, int level, int bossMult, double goldAmount) {
    const double base = std::ceil(health * (0.02 + 0.00045 * std::min(level, 150)));
    return scaled(base * std::max(bossMult, 1), goldAmount);
}

int stageSize(double fishPerStage) {
    const double share = 1 - std::abs(fishPerStage - 1) / 10;
    // Far from 1 the share runs out; the boss alone is the shortest stage there is.
    return share == 0 ? FULL_STAGE : static_cast<int>(std::max(scaled(FULL_STAGE, share), 1.0));
}

double tapDamage(double level) {
    return finite(std::ceil(level * std::pow(1.05, level)));
}

double skillValue(double base, double perLevel, double level) {
    return level == 0 ? 0 : finite(std::ceil(base + perLevel * level));
}

double heroRps(double cost, double level, double number) {
    const bool veteran = level > 1000;
    const double steps = veteran ? level - 1000 : level;
    const double roster = veteran ? std::pow(0.715, number + 33)
                                  : std::pow(1 - 0.019 * std::min(number, 15.0), number);
    const double efficiency = std::pow(0.904, steps - 1) * roster;
    return finite(std::ceil(efficiency * cost * (std::pow(1.075, steps) - 1) / 0.75));
}

double tapPrice(double level) {
    return heroPrice(std::min(5 + level, 20.0), level);
}

double skillPrice(double cost, double growth, double level) {
    return finite(std::floor(cost * std::pow(growth, level - 1)));
}

double heroPrice(double cost, double level) {
    return finite(std::floor(cost * std::pow(1.07, level)));
}

double nextPowerPrice(int powersOwned) {
    return scaled(powersOwned + 1, std::pow(1.35, powersOwned + 1));
}

double powerPrice(double x, double y, double level) {
    return finite(std::ceil(x * std::pow(level, y)));
}

double powerRefund(double x, double y, double level) {
    // No mana balance pays for a level this high.
    constexpr int HIGHEST_LEVEL = 100 * MAX_STEPS;
    double total = powerPrice(x, y, level);
    for (int earlier = 2; earlier < level && earlier < HIGHEST_LEVEL; ++earlier) {
        total += powerPrice(x, y, earlier);
    }
    return finite(total);
}

// A refund of 100 gives 25 + 40 = 65. A refund of 0 gives 40, as 5 to the power of minus infinity
// is 0.
double salvagePrice(double refund) {
    return roundHalfUp(finite(std::pow(5, std::log10(refund)) + 40));
}

double powerAllDamage(double first, double perLevel, double level, double strength) {
    return finite(std::ceil(strength * roundHalfUp(first + perLevel * (level - 1))));
}

double cooldownPrice(int minutes) {
    return finite(std::ceil(5 * std::pow(minutes, 0.66)));
}

double manaFromHeroes(double heroLevels) {
    return std::floor(heroLevels / 1000);
}

// max() keeps the base from going negative, where the fractional exponent would yield NaN. Level
// 75 gives 0, level 105 gives 2^1.7, floored to 3.
double manaFromLevel(int level) {
    return std::floor(std::pow(std::max(level - 75.0, 0.0) / 15, 1.7));
}

// From level 1 and counter 9, with rps 10, 9 seconds and a factor of 1, the fish takes 3 seconds
// and pays 1, then the boss takes 6 and pays 4.
Haul offlineHaul(int level, int counter, double rps, double seconds, double goldAmount) {
    constexpr double BOSS_TIME = 30;
    constexpr double SLOWEST_PROGRESS = 60;

    Haul haul;
    bool bossFailed = false;
    for (int attempt = 0; attempt < MAX_STEPS; ++attempt) {
        const int size = bossMultAt(level, counter);
        const double hp = health(level, size);
        const double time = std::ceil(hp / rps);
        seconds -= time;
        // The target that the time does not cover is not paid. With an rps of 0 its time is
        // infinite, so the loop ends here at once.
        if (seconds < 0) {
            break;
        }
        if (size != 0 && time > BOSS_TIME) {
            // The boss got away: its time is spent, and with bossFailed set the counter stays at
            // 9, so the remaining time goes into fish of this level.
            --counter;
            bossFailed = true;
            continue;
        }

        const double paid = gold(hp, level, size, goldAmount);
        haul.gold = finite(haul.gold + paid);
        if (size != 0) {
            ++haul.boss_caught;
            ++haul.levels;
            level = base::toInt32(level + 1.0);
            counter = 1;
        } else {
            ++haul.fish_caught;
            if (time <= SLOWEST_PROGRESS && !bossFailed) {
                counter = base::toInt32(counter + 1.0);
                ++haul.level_count;
            }
        }
        if (paid == 0) {
            break;
        }
    }
    return haul;
}

// The counter stays the same on the way down, so a count of 10 tests the boss of each level tried.
// Level 1 is returned untested.
int sustainableLevel(int level, int counter, double damagePerSecond) {
    constexpr double HOUR = 3600;
    for (int step = 0; step < MAX_STEPS && level > 1; ++step, --level) {
        if (std::ceil(health(level, bossMultAt(level, counter)) / damagePerSecond) <= HOUR) {
            break;
        }
    }
    return level;
}

} // namespace game::rules
