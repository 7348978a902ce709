/*
 * Keeps the time as a set Unix time in milliseconds plus the nanoseconds advanced since, so
 * setting it drops what was advanced, and derives local days from a zone with one summer period.
 */
#include "support/SimClock.h"

namespace sim {

namespace chrono = std::chrono;

namespace {

constexpr std::int64_t HOUR = 3600;
constexpr std::int64_t DAY = 24 * HOUR;

} // namespace

double SimClock::nowMs() const {
    // Rounds down, also below zero: half a millisecond back from the set time gives -1.
    return setToMs + static_cast<double>(chrono::floor<chrono::milliseconds>(sinceSet).count());
}

std::int64_t SimClock::dayStart(std::int64_t unixSeconds) const {
    const std::int64_t day = localDay(unixSeconds);
    // Midnight by winter time can be an hour late. For 26 October 2025 in Central Europe it is
    // 23:00 UTC the evening before, already 01:00 in summer time, so the hour before it is still
    // the same day and is taken.
    const std::int64_t inWinter = day * DAY - zone.offset;
    return localDay(inWinter - HOUR) == day ? inWinter - HOUR : inWinter;
}

void SimClock::setNowMs(double unixMs) {
    setToMs = unixMs;
    sinceSet = {};
}

void SimClock::advance(double seconds) {
    sinceSet += chrono::round<chrono::nanoseconds>(chrono::duration<double>(seconds));
}

std::int64_t SimClock::localDay(std::int64_t unixSeconds) const {
    const bool isSummer = unixSeconds >= zone.summerStart && unixSeconds < zone.summerEnd;
    const chrono::seconds local(unixSeconds + zone.offset + (isSummer ? HOUR : 0));
    return chrono::floor<chrono::days>(local).count();
}

} // namespace sim
