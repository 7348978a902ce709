#pragma once

#include <string_view>

/// The place to hang a logger while debugging. The game as shipped writes nothing.
namespace game::TWTrace {

inline void log([[maybe_unused]] std::string_view message,
                [[maybe_unused]] std::string_view extra = {}) {}

} // namespace game::TWTrace
