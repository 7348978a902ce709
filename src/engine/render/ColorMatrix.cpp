/*
 * Each adjustment builds its own matrix and chains it behind the current one with `then`, so the
 * order of the calls matters. Nothing is clamped here, and results may leave the range 0 to 1.
 */
#include "engine/render/ColorMatrix.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

// The shares of red, green and blue in the luminance.
constexpr float R = 0.299F;
constexpr float G = 0.587F;
// The three shares add up to 1, so a change of saturation leaves greys as they are.
constexpr float B = 0.114F;

// clang-format off
constexpr ColorMatrix TO_YIQ{{R,        G,        B,        0,
                              0.5959F, -0.2746F, -0.3213F,  0,
                              0.2115F, -0.5227F,  0.3112F,  0}};
constexpr ColorMatrix FROM_YIQ{{1,  0.9560F,  0.6208F, 0,
                                1, -0.2720F, -0.6472F, 0,
                                1, -1.1067F,  1.7044F, 0}};
// clang-format on

ColorMatrix scaledAndShifted(double factor, double offset) {
    const auto f = static_cast<float>(factor);
    const auto o = static_cast<float>(offset);
    return {{f, 0, 0, o, 0, f, 0, o, 0, 0, f, o}};
}

} // namespace

ColorMatrix ColorMatrix::withHue(double amount) const {
    // The remainder lies between -1 and 1: 1.5 becomes -0.5, a turn by -90 degrees. Whole turns
    // become 0 and return the matrix untouched, without the rounding of a trip through YIQ.
    const double angle = std::remainder(amount, 2) * std::numbers::pi;
    if (angle == 0) {
        return *this;
    }
    const auto cosine = static_cast<float>(std::cos(angle));
    const auto sine = static_cast<float>(std::sin(angle));
    // The first row passes the luminance through; only the two colour axes rotate.
    const ColorMatrix turn{{1, 0, 0, 0, 0, cosine, sine, 0, 0, -sine, cosine, 0}};
    return then(TO_YIQ).then(turn).then(FROM_YIQ);
}

ColorMatrix ColorMatrix::withSaturation(double amount) const {
    // At -1 nothing is kept and all three rows equal R, G, B, which gives grey. At 0 the matrix is
    // the identity.
    const auto kept = static_cast<float>(1 + amount);
    const float r = (1 - kept) * R;
    const float g = (1 - kept) * G;
    const float b = (1 - kept) * B;
    return then({{r + kept, g, b, 0, r, g + kept, b, 0, r, g, b + kept, 0}});
}

ColorMatrix ColorMatrix::withContrast(double amount) const {
    // The offset holds middle grey in place: 0.5 * (1 + amount) - amount / 2 is 0.5.
    return then(scaledAndShifted(1 + amount, -amount / 2));
}

ColorMatrix ColorMatrix::withBrightness(double amount) const {
    return then(scaledAndShifted(1, amount));
}

ColorMatrix ColorMatrix::then(const ColorMatrix& next) const {
    ColorMatrix result;
    for (std::size_t row = 0; row < 12; row += 4) {
        for (std::size_t column = 0; column < 4; ++column) {
            result.rows[row + column] = next.rows[row] * rows[column] +
                                        next.rows[row + 1] * rows[4 + column] +
                                        next.rows[row + 2] * rows[8 + column];
        }
        // The loop has carried the old offset through `next`; its own offset comes on top.
        // Brightness 0.1 followed by contrast 1 gives 2 * 0.1 - 0.5 = -0.3.
        result.rows[row + 3] += next.rows[row + 3];
    }
    return result;
}

} // namespace engine
