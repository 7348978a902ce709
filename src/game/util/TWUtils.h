#pragma once

#include "game/Prelude.h"

/// The small tools of the whole game. Those that move and shape pieces are in TWUtilsMotion.h.
namespace game::TWUtils {

// Numbers and durations

/// The short form of every amount: 999, 1.23K, 4.2T, 2.5BB, 1.5+E93.
std::string nf(double value);
/// With at most four decimals.
std::string niceRound(double value);
/// As 01:15.
std::string secsToNice(int seconds);

struct NiceTimeOptions {
    /// 0 gives at most two parts, 1 a single one, 2 or more all down to the seconds.
    int depth = 0;
    /// What a point in time is measured from; the clock when 0.
    double now = 0;
    bool shortNames = false;
};

/// A duration in English words. A value of a year or more is a point in time, in Unix seconds,
/// and gives its distance from now.
std::string niceTime(double value, const NiceTimeOptions& options = {});

// Words

std::string pluralize(std::string_view word);
/// As "1 boss" or "2 bosses".
std::string pluralizeIf(int count, std::string_view word);
/// Counts by noun, as "3 fish, 1 boss & 2 pearls".
std::string objectToNice(const Map& counts, std::string_view separator = ", ",
                         std::string_view lastSeparator = " & ");
/// Capitalises every word of more than `minimumLength` characters.
std::string ucwords(std::string_view text, std::size_t minimumLength = 0,
                    std::string_view language = {});
/// Into lines of about `width` characters.
std::string wordWrap(std::string_view text, int width = 8);

// The clock

/// Unix time, to the nearest second.
int time();
/// Unix time in milliseconds.
double mtime();
/// The last local midnight, in Unix seconds.
int getDayStart();

// Chance; both ends are included

/// For what decides the game.
int randInt(int low, int high);
/// For what only decorates it, so that effects never change how a seeded game plays.
int randLook(int low, int high);

// The platform

bool isDesktop();
bool isAndroid();
/// The version name of an Android API level.
std::string sdkToVersion(int apiLevel);

// Named delayed calls

struct DelayOptions {
    /// How often it fires, one delay apart; 0 is until it is removed.
    int repeat = 1;
    /// First cancels the call last scheduled under the name, so that the wait starts anew.
    /// Otherwise both fire, and the name leads to the newer.
    bool kill = false;
};

/// The game's timer. It runs on the frame clock, so it pauses while the application is inactive
/// and is dropped when the game root is rebuilt.
void delayIt(std::string_view name, Action action, double seconds,
             const DelayOptions& options = {});
/// Cancels the call last scheduled under the name, if it is still pending.
void removeDelayed(std::string_view name);

} // namespace game::TWUtils

namespace game::StringUtil {

/// Without the white space and vertical bars at both ends.
std::string_view trim(std::string_view text);

} // namespace game::StringUtil
