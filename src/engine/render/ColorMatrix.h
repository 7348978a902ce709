#pragma once

#include <array>

namespace engine {

/// A linear change of red, green and blue that leaves the opacity alone. Every adjustment takes
/// an amount from -1 to 1 and gives this matrix followed by that adjustment.
struct ColorMatrix {
    /// Three rows, one for each resulting channel: its shares of red, green and blue and an offset.
    std::array<float, 12> rows{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};

    /// -1 to 1 turns the colour wheel by -180 to 180 degrees, keeping the luminance.
    ColorMatrix withHue(double amount) const;
    ColorMatrix withSaturation(double amount) const;
    ColorMatrix withContrast(double amount) const;
    ColorMatrix withBrightness(double amount) const;
    ColorMatrix then(const ColorMatrix& next) const;

    bool operator==(const ColorMatrix&) const = default;
};

} // namespace engine
