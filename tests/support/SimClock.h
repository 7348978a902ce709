#pragma once

#include "platform/Clock.h"

#include <chrono>
#include <random>

namespace sim {

struct TimeZone {
    /// Seconds east of Greenwich, in winter.
    std::int64_t offset = 0;
    /// The Unix times between which clocks are an hour ahead of that.
    std::int64_t summerStart = 0;
    std::int64_t summerEnd = 0;
};

/// A wall clock that moves only when it is told to.
class SimClock final : public platform::Clock {
public:
    /// Noon of 15 January 2025, at Greenwich.
    static constexpr double START_MS = 1'736'942'400'000;
    /// An hour east, with summer time from 30 March to 26 October 2025, 01:00 at Greenwich.
    static constexpr TimeZone CENTRAL_EUROPE{3600, 1'743'296'400, 1'761'440'400};

    explicit SimClock(std::uint64_t seed) : seeds(seed) {}

    double nowMs() const override;
    std::int64_t dayStart(std::int64_t unixSeconds) const override;
    std::uint64_t randomSeed() override { return seeds(); }

    void setNowMs(double unixMs);
    /// Forwards or backwards.
    void advance(double seconds);
    void setSeed(std::uint64_t seed) { seeds.seed(seed); }

    TimeZone zone;

private:
    std::int64_t localDay(std::int64_t unixSeconds) const;

    // Apart, as a frame's fraction of a millisecond would get lost in their sum.
    double setToMs = START_MS;
    std::chrono::nanoseconds sinceSet{};
    std::mt19937_64 seeds;
};

} // namespace sim
