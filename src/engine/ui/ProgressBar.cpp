/*
 * Draws its two pictures in code, a rounded trough and a grey ramp, and shows progress by
 * squeezing the ramp sideways. The filling's origin is the inner left edge of the trough, so it
 * grows to the right.
 */
#include "engine/ui/ProgressBar.h"

#include "engine/render/Picture.h"

#include <cmath>

namespace engine {

namespace {

/// Pixels per logical pixel.
constexpr int DENSITY = 2;
/// Of the height.
constexpr double INSET = 0.2;
constexpr double TOP_GREY = 0xEE;
constexpr double BOTTOM_GREY = 0xAA;

base::Bitmap whiteRoundedRect(int width, int height, double radius) {
    base::Bitmap bitmap{width, height};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // How far the pixel's centre lies beyond that of the corner's circle, and 0 along the
            // straight parts. With a radius of 4 the corner pixel is 4.95 away and gets no cover;
            // its neighbour is 4.3 away and gets 0.2.
            const double across = std::max(0.0, radius - std::min(x + 0.5, width - x - 0.5));
            const double down = std::max(0.0, radius - std::min(y + 0.5, height - y - 0.5));
            const double cover = std::clamp(radius + 0.5 - std::hypot(across, down), 0.0, 1.0);
            // One value for all four channels makes premultiplied white.
            bitmap.pixels.insert(bitmap.pixels.end(), 4, static_cast<std::uint8_t>(cover * 0xFF));
        }
    }
    return bitmap;
}

base::Bitmap greyRamp(int height) {
    base::Bitmap bitmap{1, height};
    for (int y = 0; y < height; ++y) {
        const auto grey = static_cast<std::uint8_t>(
            std::lround(std::lerp(TOP_GREY, BOTTOM_GREY, (y + 0.5) / height)));
        bitmap.pixels.insert(bitmap.pixels.end(), {grey, grey, grey, 0xFF});
    }
    return bitmap;
}

} // namespace

ProgressBar::ProgressBar(int width, int height, Color color) {
    const double inset = INSET * height;
    const auto trough = add<Image>(
        makeTexture(whiteRoundedRect(width * DENSITY, height * DENSITY, inset * DENSITY), DENSITY));
    trough->color = color;
    trough->alpha = 0.5;

    filling = add<Sprite>();
    filling->moveTo(inset, inset);
    filling->add<Image>(makeTexture(greyRamp(height)))
        ->setSize(width - 2 * inset, height - 2 * inset);
    setRatio(0);
}

void ProgressBar::setRatio(double ratio) {
    // A ratio of 1.3 fills the bar, and -0.2 or NaN empties it.
    filling->scaleX = ratio > 0 ? std::min(ratio, 1.0) : 0;
}

} // namespace engine
