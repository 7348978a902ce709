#pragma once

#include <cstdint>
#include <random>

namespace base {

/// A repeatable source of chance: the same seed gives the same numbers on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed) : generator(seed) {}

    /// Uniform from 0 inclusive to 1 exclusive.
    double next() { return static_cast<double>(generator() >> 11U) * 0x1p-53; }

private:
    std::mt19937_64 generator;
};

} // namespace base
