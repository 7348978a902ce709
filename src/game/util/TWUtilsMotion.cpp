/*
 * Slides, fades, presses and shakes pieces of the interface, mostly by handing tweens to the
 * shared animator. What a motion must know later is kept in the piece's `_obj`: its home position
 * and scale, noted at first use and shared by presses and slides, and flags that hold back a
 * repeated motion. Opposite motions clear each other's flags, so a piece can go back and forth but
 * does not restart a guarded motion halfway.
 */
#include "game/util/TWUtilsMotion.h"

#include "game/Game.h"
#include "game/TW.h"
#include "game/util/TWUtils.h"

#include <cmath>

namespace game::TWUtils {

namespace {

// Only the first call stores a value. Later ones, even in the middle of a motion, get that same
// home and not the shifted position.
double remember(std::optional<double>& home, double current) {
    if (!home) {
        home = current;
    }
    return *home;
}

void slideSideways(GameSprite& piece, double seconds, const SlideOptions& options, bool leftwards) {
    const bool leaving = piece._obj.hiddenOnLeft == leftwards;
    // The fraction is cut off, and 0 stands for no target: an `x` of 0.4 sends the piece home just
    // as a missing one does.
    double target = std::trunc(options.x.value_or(0));
    if (target == 0) {
        target = remember(piece._obj.x_orig, piece.x);
        // The piece jumps to its hidden place before it slides. Without a stored one, that is the
        // stage's right edge for a leftward slide and 5 beyond its own width left of the stage for
        // a rightward one.
        piece.x = piece._obj.x_hidden.value_or(leftwards ? TW::STAGE_WIDTH : -5 - piece.width());
    }
    if (piece.alpha == 0 && (leftwards || !leaving)) {
        piece.alpha = 1;
    }

    tweens().cancelTweens(piece);
    // Set only by a leftward slide, and holds back another until this one completes or a rightward
    // slide clears it. Rightward slides have no such guard and replace the running one.
    piece._obj.tweenLeft = leftwards;
    const auto ended = [&piece, leaving] {
        piece._obj.tweenLeft = false;
        if (leaving) {
            piece.alpha = 0;
        }
    };
    tweens().tween(piece, seconds,
                   {.x = target,
                    .delay = options.delay,
                    .ease = leaving ? Ease::backIn() : Ease::backOut(),
                    .onComplete = {piece, ended}});
}

// `running` and `opposite` must be flags stored in the piece, not locals, because the completion
// keeps a reference to `running` after this returns.
void fade(GameSprite& piece, double seconds, double alpha, bool& running, bool& opposite) {
    if (running) {
        return;
    }
    running = true;
    // This fade takes the opacity over, so the other never completes.
    opposite = false;
    const auto ended = [&piece, &running, alpha] {
        running = false;
        piece._obj.alpha = alpha;
    };
    tweens().tween(piece, seconds, {.alpha = alpha, .onComplete = {piece, ended}});
}

} // namespace

// Shifting by half of the lost 5% keeps the centre in place: a piece 200 wide at scale 1 moves 5
// to the right and shrinks to 0.95. Starting from the remembered home keeps repeated presses from
// adding up.
void btnDown(GameSprite& piece) {
    piece.alpha = 0.9;
    piece.x = remember(piece._obj.x_orig, piece.x) + roundHalfUp(piece.width() * 0.05 / 2);
    piece.y = remember(piece._obj.y_orig, piece.y) + roundHalfUp(piece.height() * 0.05 / 2);
    piece.setScale(0.95 * remember(piece._obj.scale_orig, piece.scaleX));
}

// A piece with no remembered home keeps its present position and scale.
void btnUp(GameSprite& piece) {
    piece.alpha = 1;
    piece.moveTo(piece._obj.x_orig.value_or(piece.x), piece._obj.y_orig.value_or(piece.y));
    piece.setScale(piece._obj.scale_orig.value_or(piece.scaleX));
}

// The stroke widens the place before the texture is chosen: 100 by 40 with a stroke of 4 becomes
// 104 by 44, a ratio of about 2.36, which is nearer to 2.2 than to 2.75.
std::shared_ptr<GameImage> roundRect(Rect place, double radius, Color color, double stroke) {
    place = {place.x - stroke / 2, place.y - stroke / 2, place.width + stroke,
             place.height + stroke};
    const double ratio = place.width / place.height;
    const char* rounded =
        std::abs(ratio - 2.75) < std::abs(ratio - 2.2) ? "button-2_75" : "button-2_2";
    auto panel = std::make_shared<GameImage>(radius == 0 ? "white-block" : rounded, place);
    panel->color = color;
    return panel;
}

void tweenDown(GameSprite& piece, double seconds) {
    if (piece._obj.tweenDown) {
        return;
    }
    // Stays set after the arrival and is cleared when tweenUp completes, so a piece already down
    // does not drop in again.
    piece._obj.tweenDown = true;
    // Home has to be noted before the next line moves the piece above the screen.
    const double home = remember(piece._obj.y_orig, piece.y);
    piece.y = -piece.height();
    if (piece.alpha == 0) {
        piece.alpha = 1;
    }
    const auto arrived = [&piece] {
        piece._obj.tweenUp = false;
        piece.touchable = true;
    };
    tweens().tween(piece, seconds,
                   {.y = home, .ease = Ease::backOut(), .onComplete = {piece, arrived}});
}

void tweenUp(GameSprite& piece, double seconds) {
    if (piece._obj.tweenUp) {
        return;
    }
    piece._obj.tweenUp = true;
    const auto gone = [&piece] {
        piece._obj.tweenDown = false;
        piece.alpha = 0;
        // Touch is switched off only once the piece is gone, and tweenDown restores it on arrival.
        piece.touchable = false;
    };
    tweens().tween(piece, seconds,
                   {.y = -piece.height(), .ease = Ease::backIn(), .onComplete = {piece, gone}});
}

void tweenLeft(GameSprite& piece, double seconds, const SlideOptions& options) {
    if (!piece._obj.tweenLeft) {
        slideSideways(piece, seconds, options, true);
    }
}

void tweenRight(GameSprite& piece, double seconds, const SlideOptions& options) {
    slideSideways(piece, seconds, options, false);
}

void fadeIn(GameSprite& piece, double seconds) {
    fade(piece, seconds, 1, piece._obj.fadeIn, piece._obj.fadeOut);
}

void fadeOut(GameSprite& piece, double seconds) {
    fade(piece, seconds, 0, piece._obj.fadeOut, piece._obj.fadeIn);
}

Point getCenter(const DisplayObject& piece, bool global) {
    const Point center = (global ? piece.stageBounds() : piece.bounds()).center();
    return {roundHalfUp(center.x), roundHalfUp(center.y)};
}

void centerScale(DisplayObject& piece) {
    // A pivot of 0 marks a piece not yet centred. One 80 wide at x 10 gets a pivot of 40 and moves
    // to x 50, which makes up for the new pivot.
    if (piece.pivotX == 0) {
        piece.pivotX = piece.width() / 2;
        piece.pivotY = piece.height() / 2;
        piece.moveTo(piece.x + piece.pivotX, piece.y + piece.pivotY);
    }
}

void shakeCamera(const ShakeOptions& options) {
    // With the defaults each step lasts 0.6 / 11, about 0.055 seconds: eleven random offsets, then
    // one more step back to 0.
    const double step = options.duration / (options.repeatCount + 1);
    const auto offset = [&] { return randLook(-options.strength, options.strength); };
    std::vector<engine::Animator::Step> moves;
    for (int i = 0; i <= options.repeatCount; ++i) {
        moves.push_back({step, {.x = offset(), .y = offset()}});
    }
    // Brings the world layer back to 0, 0, so that no offset remains after the shake.
    moves.push_back({step, {.x = 0, .y = 0}});
    tweens().timeline(*Game::i().worldLayer, std::move(moves));
}

} // namespace game::TWUtils
