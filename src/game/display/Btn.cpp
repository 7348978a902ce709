/*
 * Assembles a face, a label and an icon, and runs the action on touch-down. The label is made
 * before the icon, because `addIcon()` places the icon by where the label's text begins.
 * `is_disabled` and `pressed` remember the current state, so repeating a call to `disable()` or
 * `setPressed()` changes nothing.
 */
#include "game/display/Btn.h"

#include "game/Game.h"
#include "game/util/GameSound.h"
#include "game/util/TWUtilsMotion.h"

#include <utility>

namespace game {

Btn::Btn(const Rect& place, const std::string& label, Action func, const BtnOptions& opts)
    : func(std::move(func)) {
    moveTo(place.x, place.y);
    btn = addChild(TWUtils::roundRect({0, 0, place.width, place.height}, 10, opts.from));
    // A hue takes precedence: with both options set, the grey is not applied.
    if (opts.hue != 0 || opts.bw) {
        btn->filter =
            Game::cachedFilter(opts.hue != 0 ? Game::Filter::Hue : Game::Filter::Bw, opts.hue);
    }

    if (!label.empty() || opts.i18n_id) {
        // The label is inset on all sides: a place of 110 by 40 with a stroke of 2 leaves it 106
        // by 36.
        text = add<NiceText>(opts.stroke_width, 0, label, opts.font_size, Font::MarketItem,
                             TextOptions{.i18n_id = opts.i18n_id,
                                         .align = TextAlign::Center,
                                         .centerVertically = true,
                                         .width = place.width - 2 * opts.stroke_width,
                                         .height = place.height - 2 * opts.stroke_width,
                                         .wordWrapLines = opts.wordWrapLines,
                                         .leading = -2});
        text->alpha = 0.95;
    }
    if (!opts.img.empty()) {
        addIcon(opts);
    }
    // The parameter `func` hides the member and has been moved from, so the member must be named
    // through `this`.
    btn->touchable = static_cast<bool>(this->func);
    btn->touched.listen({*this, &Btn::onTouch});
}

void Btn::disable(bool disabled) {
    if (std::exchange(is_disabled, disabled) == disabled) {
        return;
    }
    // Enabling a button that has no action leaves it deaf, so `onTouch()` never calls an empty
    // `func`.
    btn->touchable = !disabled && static_cast<bool>(func);
    if (disabled) {
        filter = Game::cachedFilter(Game::Filter::Bw);
    } else {
        filter.reset();
        alpha = 1;
    }
}

void Btn::addIcon(const BtnOptions& opts) {
    img = add<GameImage>(opts.img);
    // Icons are only ever shrunk. A face 40 high with a padding of 5 leaves 30, so an icon 60 high
    // is halved and one 20 high keeps its size.
    const double room = btn->height() - 2 * opts.img_padding;
    if (img->height() > room) {
        img->setScale(room / img->height());
    }
    // Beside a label the icon ends 2 before the text, shifted by the padding: text at 40, an icon
    // 20 wide and no padding give 18. Without a label it is centred.
    const double left =
        text ? opts.img_padding + text->getTextField().textBounds().x - img->width() - 2
             : (btn->width() - img->width()) / 2;
    img->moveTo(roundHalfUp(left), roundHalfUp(opts.stroke_width + (room - img->height()) / 2));
}

void Btn::onTouch(TouchEvent& event) {
    if (event.began() != nullptr) {
        setPressed(true);
        func();
        GameSound::sfx("click");
    } else if (event.ended() != nullptr) {
        setPressed(false);
    }
}

void Btn::setPressed(bool down) {
    // Shifts only on a change, so a release without a press cannot push the pieces off by one. The
    // children move and the button's own position stays.
    if (std::exchange(pressed, down) != down) {
        const double shift = down ? 1 : -1;
        for (const auto& piece : children()) {
            piece->moveTo(piece->x + shift, piece->y + shift);
        }
    }
}

} // namespace game
