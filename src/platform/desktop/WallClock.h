/*
 * Gives the time, the start of the local day and random seeds from the system.
 */
#pragma once

#include "platform/Clock.h"

namespace desktop {

class WallClock final : public platform::Clock {
public:
    double nowMs() const override;
    std::int64_t dayStart(std::int64_t unixSeconds) const override;
    std::uint64_t randomSeed() override;
};

} // namespace desktop
