#pragma once

#include <cstddef>

namespace engine {

/// What is alive at one moment, for finding what piles up over a long run.
struct Census {
    std::size_t displayObjects = 0; ///< in existence, on the stage or not
    std::size_t tweens = 0;         ///< on both clocks
    std::size_t delayedCalls = 0;
    std::size_t listeners = 0;
    std::size_t textures = 0; ///< GPU textures held
    bool operator==(const Census&) const = default;
};

} // namespace engine
