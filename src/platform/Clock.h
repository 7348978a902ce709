#pragma once

#include <cstdint>

namespace platform {

/// The wall clock, which the player can set back and forth, and the seed of all chance.
class Clock {
public:
    virtual ~Clock() = default;

    /// Unix time in whole milliseconds.
    virtual double nowMs() const = 0;
    /// The local midnight that began the day of a Unix time, both in seconds.
    virtual std::int64_t dayStart(std::int64_t unixSeconds) const = 0;
    /// A new seed at every call.
    virtual std::uint64_t randomSeed() = 0;
};

} // namespace platform
