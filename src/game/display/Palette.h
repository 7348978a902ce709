#pragma once

#include "game/Prelude.h"

/// The colours that the market and the popups share.
namespace game::palette {

constexpr Color BLUE = 0x00B0D9;
constexpr Color ORANGE = 0xE25711;
/// Names and picture frames.
constexpr Color INK = 0x414137;
constexpr Color DARK_GREY = 0x3A3A3A;
constexpr Color GREEN = 0x4A9A1C;

} // namespace game::palette
