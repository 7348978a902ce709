#include "platform/desktop/WallClock.h"

#include <chrono>
#include <ctime>
#include <random>

namespace desktop {

namespace {

/// The local date as one number, which grows with the date.
std::int64_t localDate(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    return std::int64_t{local.tm_year} * 366 + local.tm_yday;
}

} // namespace

double WallClock::nowMs() const {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<double>(std::chrono::floor<std::chrono::milliseconds>(now).count());
}

std::int64_t WallClock::dayStart(std::int64_t unixSeconds) const {
    // The player may have moved to another zone since the last call.
    tzset();
    // Where summer time changes at midnight, a day has no 00:00 or two of them, and mktime would
    // guess. So search for the first second that has this date.
    const std::int64_t date = localDate(unixSeconds);
    std::int64_t start = unixSeconds;
    for (std::int64_t step = 1 << 16; step > 0; step /= 2) {
        if (localDate(start - step) == date) {
            start -= step;
        }
    }
    return start;
}

std::uint64_t WallClock::randomSeed() {
    std::random_device entropy;
    return std::uniform_int_distribution<std::uint64_t>()(entropy);
}

} // namespace desktop
