/*
 * Builds the achievements popup once and then reuses it. The first open() makes the scroll
 * container and the rows; later ones refresh the rows, slide the paper up and let the rows take
 * touches again, which close() had stopped. handInCount() reads the catalogue and not the rows, so
 * it works before the popup has been opened.
 */
#include "game/display/hud/HudAchievements.h"

#include "game/Game.h"
#include "game/model/GameObject.h"
#include "game/object/Achievement.h"
#include "game/util/GameSound.h"
#include "game/util/GooglePlayGameService.h"
#include "game/util/TWUtils.h"

namespace game {

namespace {

constexpr double ROW_LEFT = 50;
constexpr double ROW_SPACING = 5;
/// Left below the list for the paper's margin.
constexpr double BELOW_LIST = 120;
constexpr double COUNT_CACHE_MS = 100;

} // namespace

HudAchievements::HudAchievements() {
    dispose_on_close = false;
    alpha = 0;
}

void HudAchievements::open() {
    if (!scroll_container) {
        const double top = close_btn->y + close_btn->height() + 5;
        scroll_container = sub_container->add<engine::ScrollContainer>(
            paper->width(), paper->height() - top - BELOW_LIST);
        scroll_container->moveTo(paper->x, top);
    }
    GameSound::sfx("click");
    if (init_complete) {
        update();
        slideUp();
        enableRows(true);
        for (const auto& [position, row] : items) {
            row->asset.achievement().publish();
        }
    } else {
        firstOpening();
    }
}

void HudAchievements::firstOpening() {
    sub_container->add<NiceText>(50, 15, "{Achievements}", 30, Font::HudTop);
    if (TWUtils::isAndroid()) {
        sub_container->add<Btn>(
            Rect{close_btn->x - 120, close_btn->y + 5, 80, 30}, "Google?",
            Action{*this, [] { GooglePlayGameService::i().showAchievements(); }},
            BtnOptions{.font_size = 14, .i18n_id = TextId::translated()});
    }

    Sprite& list = scroll_container->content();
    double top = ROW_SPACING;
    int position = 0;
    for (GameObject* entry : Game::i().data.inOrder("Achievement")) {
        entry->achievement().publish();
        const auto row = list.add<AchievementItem>(*entry);
        // The row's x is relative to the container, so the container's own x is taken off to put
        // the row's left edge at 50 on the paper's parent.
        row->moveTo(ROW_LEFT - scroll_container->x, top);
        top += row->height() + ROW_SPACING;
        items[position++] = row;
    }
    scroll_container->validate();
    initComplete();
}

void HudAchievements::close() {
    enableRows(false);
    AlertPaper::close();
}

void HudAchievements::update() {
    for (const auto& [position, row] : items) {
        row->update();
    }
}

int HudAchievements::handInCount() {
    const double now = TWUtils::mtime();
    // Only a count above zero is reused. A count of 3 taken at 1000 is returned until 1099 and
    // worked out again at 1100, while a zero is counted afresh on each call, so the first tier
    // reached shows without delay.
    if (vars.hand_in_count > 0 && now - vars.hand_in_count_mtime < COUNT_CACHE_MS) {
        return vars.hand_in_count;
    }
    int count = 0;
    for (GameObject* entry : Game::i().data.inOrder("Achievement")) {
        // An empty answer from canBuy() is what counts as ready to hand in.
        count += entry->canBuy().empty() ? 1 : 0;
    }
    vars = {.hand_in_count = count, .hand_in_count_mtime = now};
    return count;
}

void HudAchievements::enableRows(bool enabled) {
    for (const auto& [position, row] : items) {
        row->touchable = enabled;
    }
}

} // namespace game
