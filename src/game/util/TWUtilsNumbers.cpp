/*
 * Turns numbers and durations into short display texts. Amounts are divided by 1000 until they fit
 * and then get a suffix for the number of divisions, while durations are split recursively over a
 * table of units.
 */
#include "game/util/TWUtils.h"

#include <fmt/core.h>

#include <array>
#include <cmath>

namespace game::TWUtils {

namespace {

struct TimeUnit {
    double seconds;
    const char* name;
    const char* shortName;
};

// Longest first, because durationText takes the first unit that is exceeded and falls back on the
// last.
constexpr std::array<TimeUnit, 8> TIME_UNITS{{
    {315'705'600, "decade", "decade"},
    {31'570'560, "year", "year"},
    {2'630'880, "month", "month"},
    {604'800, "week", "week"},
    {86'400, "day", "day"},
    {3'600, "hour", "hr"},
    {60, "minute", "min"},
    {1, "second", "sec"},
}};

constexpr double LONGEST_DURATION = 365 * 86'400;

double toDecimals(double value, int decimals) {
    return base::parseNumber(base::fixedText(value, decimals));
}

// Steps 0 to 4 have names; 5 gives AA, 30 gives ZZ, and from 31 on the power of ten is written, as
// in +E93.
std::string thousandsSuffix(int steps) {
    constexpr std::array NAMED{"", "K", "M", "B", "T"};
    const int letter = steps - static_cast<int>(NAMED.size());
    if (letter < 0) {
        return NAMED[steps];
    }
    return letter < 26 ? std::string(2, static_cast<char>('A' + letter))
                       : fmt::format("+E{}", 3 * steps);
}

// A depth of 1 gives one unit and 0 gives two; from 2 up the stop is never met, so 3661 becomes "1
// hour 1 minute 1 second".
std::string durationText(double seconds, int depth, bool shortNames) {
    // A unit is taken only when there is more than one of it: an hour is "60 minutes".
    const TimeUnit& unit =
        *std::find_if(TIME_UNITS.begin(), TIME_UNITS.end() - 1,
                      [&](const TimeUnit& each) { return seconds > each.seconds; });
    const double count = std::floor(seconds / unit.seconds);
    const double rest = std::fmod(seconds, unit.seconds);
    std::string text = fmt::format("{} {}{}", base::numberText(count),
                                   shortNames ? unit.shortName : unit.name, count == 1 ? "" : "s");
    if (rest > 0 && depth != 1) {
        text += " " + durationText(rest, depth + 1, shortNames);
    }
    return text;
}

} // namespace

std::string nf(double value) {
    if (value == 0 || std::isnan(value)) {
        return "0";
    }
    // Division never brings infinity below 1000, so the loop needs a finite start. 1234567 takes
    // two steps and reads 1.23M.
    double rest = base::clampFinite(std::abs(value));
    int steps = 0;
    for (; rest >= 1000; ++steps) {
        rest /= 1000;
    }
    rest = toDecimals(rest, 2);
    return (value < 0 ? "-" : "") + base::numberText(steps == 0 ? roundHalfUp(rest) : rest) +
           thousandsSuffix(steps);
}

std::string niceRound(double value) {
    return base::numberText(toDecimals(value, 4));
}

std::string secsToNice(int seconds) {
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

std::string niceTime(double value, const NiceTimeOptions& options) {
    // From 365 days up, the value is taken as a moment and replaced by its distance from now, past
    // or future.
    if (value >= LONGEST_DURATION) {
        value = std::abs(value - (options.now != 0 ? options.now : time()));
    }
    return durationText(std::trunc(value), options.depth, options.shortNames);
}

} // namespace game::TWUtils
