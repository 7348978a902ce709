/*
 * Draws a bar as two stacked pictures and crops the upper one to a ratio between 0 and 1. For a
 * target, init stores its health as both the amount left and the full amount; juice then changes
 * the amount left, rewrites the health text and hands a rounded ratio to setRatio. Both refit the
 * two texts through fitName, and a set textHP is what marks a target's bar.
 */
#include "game/display/Meter.h"

#include "game/model/Wrangle.h"
#include "game/util/TWUtils.h"

#include <cmath>

namespace game {

namespace {

constexpr double TEXT_HEIGHT = 14;
/// The right edge of the health, in the bar.
constexpr double HP_RIGHT = 192;
constexpr double NAME_GAP = 6;
/// The fewest pixels that a name still reads well at.
constexpr double SMALLEST_NAME_SIZE = 9;

} // namespace

Meter::Meter(const std::string& texture, Texts texts, bool animateRatio)
    : animateRatio(animateRatio) {
    add<GameImage>(texture + "-bg");
    mImage = add<GameImage>(texture);

    const auto top = [this](double height) { return (mImage->height() - height) / 2; };
    if (texts == Texts::Caption) {
        textName = add<NiceText>(
            0, top(16), "Centered Meter Text", 14, Font::HudTop,
            TextOptions{.align = TextAlign::Center, .width = mImage->width(), .height = 16});
    } else if (texts == Texts::Target) {
        nameTop = top(TEXT_HEIGHT);
        textName = add<NiceText>(
            5, nameTop, "", 12, Font::SansBorder,
            TextOptions{
                .i18n_id = "HudTop_meter", .centerVertically = true, .width = 130, .height = 14});
        textHP = add<NiceText>(
            5, top(TEXT_HEIGHT), "", 12, Font::SansBorder,
            TextOptions{.align = TextAlign::Right, .width = HP_RIGHT - 5, .height = TEXT_HEIGHT});
    }
}

void Meter::init(const Wrangle& target) {
    _n = _d = target.hp;
    juice(0);
    if (textHP) {
        textName->setI18nKeys({{"asset_id", target.id}, {"N", target.level}});
        fitName();
    }
}

void Meter::fitName() {
    // A long name and a long health share the bar: the name gives way, and once it is as small as
    // can still be read, the health too.
    const double room = HP_RIGHT - NAME_GAP - textName->x;
    const double name = textName->textWidth();
    const double health = textHP->textWidth();
    double nameScale = name > 0 ? std::clamp((room - health) / name, 0.0, 1.0) : 1;
    double healthScale = 1;
    // With the name at x 5 the room is 181. At font size 12 the smallest scale is 9 / 12 = 0.75. A
    // name of 120 beside a health of 100 would need 0.675, so it stays at 0.75 and the health
    // shrinks to (181 - 90) / 100 = 0.91.
    if (const double smallest = std::min(1.0, SMALLEST_NAME_SIZE / textName->fontSize());
        nameScale < smallest) {
        nameScale = std::min(smallest, room / (name + health));
        healthScale = std::min(1.0, (room - nameScale * name) / health);
    }
    textName->setScale(nameScale);
    textName->y = nameTop + TEXT_HEIGHT * (1 - nameScale) / 2;
    textHP->setScale(healthScale);
    // Moves the scaled box so that its right edge stays at HP_RIGHT: at scale 0.5 the 187 wide box
    // starts at 98.5.
    textHP->x = HP_RIGHT - *textHP->getTextField().boxWidth * healthScale;
    textHP->y = nameTop + TEXT_HEIGHT * (1 - healthScale) / 2;
}

void Meter::juice(double delta) {
    _n += delta;
    if (textHP) {
        textHP->setText(TWUtils::nf(_n) + " HP");
        fitName();
    }
    setRatio(roundHalfUp(_n / _d * 100) / 100);
}

void Meter::setRatio(double newRatio) {
    // Zero health out of zero gives NaN, which std::clamp would let through, so it is caught
    // first.
    mRatio = std::isnan(newRatio) ? 0 : std::clamp(newRatio, 0.0, 1.0);
    if (animateRatio) {
        tweens().tween(*mImage, 0.2, {.shownWidth = mRatio});
    } else {
        mImage->shownWidth = mRatio;
    }
}

} // namespace game
