/*
 * Builds an idle clip, two pull clips and four swipe clips, and animates by showing and hiding
 * them. A tap hides the idle clip and shows the next pull and swipe. When the pull completes, its
 * listener hides the pulls and brings the idle clip back.
 */
#include "game/model/Avatar.h"

#include "game/TW.h"

#include <fmt/core.h>

namespace game {

namespace {

constexpr std::array<Point, 4> SWIPE_OFFSETS{{{30, 0}, {20, 0}, {30, -10}, {20, 0}}};

} // namespace

Avatar::Avatar(const std::string& id)
    : waitingMC(std::make_shared<GameMovieClip>(id + "/waiting_", 24)) {
    const Point corner{roundHalfUp((TW::STAGE_WIDTH - waitingMC->width()) / 2) + 30, TW::AVATAR_Y};

    for (std::size_t k = 0; k < swipeMC.size(); ++k) {
        const auto swipe = swipeMC[k] = add<GameMovieClip>(fmt::format("swipes/{}_", k + 1), 24);
        swipe->moveTo(corner.x + SWIPE_OFFSETS[k].x, corner.y + SWIPE_OFFSETS[k].y);
        swipe->standBy();
        swipe->completed.listen({*swipe, &GameMovieClip::hide});
    }

    addChild(waitingMC)->moveTo(corner.x, corner.y);
    waitingMC->centerScale();
    // Read after centerScale, so that it holds the position which that call leaves.
    rest = {waitingMC->x, waitingMC->y};
    frameClock().add(*waitingMC);

    for (std::size_t k = 0; k < pullingMC.size(); ++k) {
        const auto pull = pullingMC[k] =
            add<GameMovieClip>(fmt::format("{}/pulling{}_", id, k + 1), 48, true);
        pull->moveTo(corner.x, corner.y);
        pull->centerScale();
        pull->standBy();
        pull->completed.listen({*this, [this] {
                                    hidePulls();
                                    waitingMC->show();
                                }});
    }
}

void Avatar::showPulling() {
    if (!ready) {
        return;
    }
    waitingMC->hide();
    // A tap can come while the last pull still plays; without this both pulls would show at once.
    hidePulls();
    // One counter drives both arrays: the sixth tap has pulls at 5 and shows pull 5 % 2 = 1 and
    // swipe 5 % 4 = 1.
    pullingMC[pulls % pullingMC.size()]->show();
    swipeMC[pulls % swipeMC.size()]->show();
    ++pulls;
}

void Avatar::hidePulls() {
    for (const auto& pull : pullingMC) {
        pull->hide();
    }
}

} // namespace game
