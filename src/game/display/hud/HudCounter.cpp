/*
 * Slides a balance between its resting place at x 0 and a spot beyond one edge of the screen.
 * slideAwaySoon() sets the leaving flag and starts a delayed slide out, which slideIn() can still
 * call off.
 */
#include "game/display/hud/HudCounter.h"

#include "game/TW.h"
#include "game/util/TWUtilsMotion.h"

#include <utility>

namespace game {

HudCounter::HudCounter(std::string_view texture, double middle, int balance, bool onLeft)
    : icon(add<GameImage>(texture, onLeft ? 18 : TW::STAGE_WIDTH - 18, middle)),
      text(onLeft ? add<NiceText>(32, 0, balance, 20, Font::HudTop)
                  : add<NiceText>(
                        0, 0, balance, 18, Font::HudTop,
                        TextOptions{.align = TextAlign::Right, .width = TW::STAGE_WIDTH - 32})) {
    icon->centerPivot();
    icon->setScale(ICON_SCALE);
    text->y = roundHalfUp(middle - text->textHeight() / 2);
    touchable = false;
    alpha = 0;
    _obj.hiddenOnLeft = onLeft;
    _obj.x_orig = 0;
}

void HudCounter::slideIn() {
    const bool wasLeaving = std::exchange(leaving, false);
    // At alpha 0 the counter makes the full slide in. If it was only about to leave, the pending
    // tween is cancelled and it snaps to 0; otherwise it is left as it is.
    if (alpha == 0) {
        _obj.x_hidden = hiddenX();
        (_obj.hiddenOnLeft ? TWUtils::tweenRight : TWUtils::tweenLeft)(*this, 0.6, {});
    } else if (wasLeaving) {
        tweens().cancelTweens(*this);
        _obj.tweenLeft = false;
        x = 0;
    }
}

void HudCounter::slideAwaySoon() {
    leaving = true;
    x = 0;
    if (_obj.hiddenOnLeft) {
        TWUtils::tweenLeft(*this, 0.3, {.delay = 2, .x = hiddenX()});
    } else {
        TWUtils::tweenRight(*this, 0.3, {.delay = 2, .x = TW::STAGE_WIDTH});
    }
}

double HudCounter::hiddenX() const {
    // Measured anew on each call, since the distance grows with the digits: text at 32 with digits
    // ending at 50 hides at -82.
    const Rect digits = text->getTextField().textBounds();
    return _obj.hiddenOnLeft ? -(text->x + digits.right()) : TW::STAGE_WIDTH - digits.x;
}

} // namespace game
