/*
 * Builds the popup's frame hidden and shows it when the content is ready. A derived popup fills
 * `sub_container` and calls `initComplete()`, which fits the paper, starts the slide and joins the
 * alert layer. The paper's `touchable` doubles as the open state: `slideUp()` sets it, `close()`
 * clears it, and `isOpen()` and the tap handler go by it.
 */
#include "game/display/AlertPaper.h"

#include "game/Game.h"
#include "game/TW.h"
#include "game/util/GameSound.h"

#include <cmath>

namespace game {

namespace {

constexpr double MIN_PAPER_HEIGHT = 300;
constexpr double PAPER_MARGIN = 35;

} // namespace

AlertPaper::AlertPaper() {
    GameSound::sfx("click");

    black_bg = std::make_shared<GameImage>("black");
    black_bg->cover({0, 0, TW::STAGE_WIDTH, static_cast<double>(TW::STAGE_HEIGHT)});
    black_bg->alpha = 0.5;
    black_bg->touchable = false;
    addChild(black_bg);

    container = std::make_shared<Sprite>();
    addChild(container);
    paper = std::make_shared<GameImage>("alert-paper");
    paper->x = std::round((TW::STAGE_WIDTH - paper->width()) / 2);
    paper->touchable = false;
    container->addChild(paper);

    sub_container = std::make_shared<GameSprite>();
    container->addChild(sub_container);

    close_btn = std::make_shared<GameImage>("close-x");
    close_btn->alpha = 0.6;
    close_btn->x = paper->x + paper->width() - close_btn->width() - 15;
    close_btn->y = 15;
    close_btn->touchable = true;
    close_btn->touched.listen({*this, &AlertPaper::onCloseTouch});
    sub_container->addChild(close_btn);

    black_bg->touched.listen({*this, &AlertPaper::onCloseTouch});
    visible = false;
}

void AlertPaper::initComplete() {
    // Comes before `slideUp()`, which slides to the `paper_y` worked out here.
    resizePaper();
    init_complete = true;
    slideUp();
    if (Game::i().alertLayer) {
        // `shared_from_this()` needs an owner to be in place, which is not yet so in a
        // constructor. `open()` therefore calls `build()` after making the popup.
        Game::i().alertLayer->addChild(std::static_pointer_cast<AlertPaper>(shared_from_this()));
    }
}

void AlertPaper::resizePaper() {
    // On a stage 853 high, content of 400 gives a paper of 435 at 209, and content of 200 gives
    // the minimum of 300 at 277.
    paper->setHeight(std::max(sub_container->bounds().height + PAPER_MARGIN, MIN_PAPER_HEIGHT));
    paper_y = std::round((TW::STAGE_HEIGHT - paper->height()) / 2);
    // An open popup jumps to its new place only if it is more than 10 away. The tween is cancelled
    // first, as it would go on towards the old `paper_y`; a resize during the slide thus cuts the
    // slide short.
    if (isOpen() && std::abs(container->y - paper_y) > 10) {
        tweens().cancelTweens(*container);
        container->y = paper_y;
    }
}

void AlertPaper::slideUp() {
    // `close()` moves and fades the whole popup, so one that is kept for reuse has to be put back
    // before the container slides in.
    visible = true;
    y = 0;
    alpha = 1;
    black_bg->touchable = true;
    paper->touchable = true;
    tweens().cancelTweens(*this);
    container->y = TW::STAGE_HEIGHT;
    tweens().tween(*container, 0.5, {.y = paper_y, .ease = Ease::elasticOut(1, 0.75)});
}

void AlertPaper::close() {
    // Going deaf at once keeps further taps from starting the closing again while the popup slides
    // away.
    black_bg->touchable = false;
    paper->touchable = false;
    tweens().tween(*this, 0.2,
                   {.y = static_cast<double>(TW::STAGE_HEIGHT),
                    .alpha = 0,
                    .onComplete = {*this, &AlertPaper::closeComplete}});
}

void AlertPaper::closeComplete() {
    if (dispose_on_close) {
        dispose();
    } else {
        visible = false;
    }
}

void AlertPaper::onCloseTouch(TouchEvent& event) {
    if (event.ended() != nullptr && paper->touchable) {
        close();
    }
}

} // namespace game
