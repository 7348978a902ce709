#pragma once

#include "game/util/GameImage.h"
#include "game/util/GameSprite.h"

/// How the game shapes and moves the pieces of its interface.
namespace game::TWUtils {

/// The pressed look, which shrinks a piece about its centre, and its release.
void btnDown(GameSprite& piece);
void btnUp(GameSprite& piece);

constexpr Color combineRGB(int red, int green, int blue) {
    return static_cast<Color>(red * 65536 + green * 256 + blue);
}

/// A tinted panel. Any radius but 0 gives the rounded texture that is nearest in proportion. A
/// stroke only makes it that much larger.
std::shared_ptr<GameImage> roundRect(Rect place, double radius, Color color, double stroke = 0);

struct SlideOptions {
    double delay = 0;
    /// Where a side slide ends. Without it the piece comes home from its hidden place.
    std::optional<double> x;
};

/// Into place from above the screen, and out again. Each runs once until the other has ended.
void tweenDown(GameSprite& piece, double seconds = 0.3);
void tweenUp(GameSprite& piece, double seconds = 0.3);
/// A piece arrives from the side that it hides on, and turns transparent when it has left for it.
void tweenLeft(GameSprite& piece, double seconds = 0.3, const SlideOptions& options = {});
void tweenRight(GameSprite& piece, double seconds = 0.3, const SlideOptions& options = {});

/// Each runs once at a time.
void fadeIn(GameSprite& piece, double seconds = 0.3);
void fadeOut(GameSprite& piece, double seconds = 0.3);

/// The middle of a piece in whole pixels, on the stage or in its parent.
Point getCenter(const DisplayObject& piece, bool global = true);
/// Moves the pivot to the centre, once, leaving the piece where it is.
void centerScale(DisplayObject& piece);

struct ShakeOptions {
    int repeatCount = 10;
    int strength = 15;
    double duration = 0.6;
};

void shakeCamera(const ShakeOptions& options = {});

} // namespace game::TWUtils
