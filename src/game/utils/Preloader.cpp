/*
 * Builds the loading screen: a centred logo, scaled to the stage, with the progress bar beneath
 * it.
 */
#include "game/utils/Preloader.h"

#include "engine/assets/AssetManager.h"
#include "game/TW.h"
#include "game/util/Net.h"

#include <fmt/core.h>

namespace game {

namespace {

constexpr int BAR_WIDTH = 175;

} // namespace

Preloader::Preloader() {
    // If loading throws, logo stays null and the bar keeps the position given below.
    Net::guard("TW.initElements", [this] {
        const std::string path = fmt::format("preloader/{}x/logo.png", TW::scaleFactor);
        logo = add<engine::Image>(engine::loadTexture(host().files, path, 1));
    });
    bar = add<ProgressBar>(BAR_WIDTH, 20, 0x639EBB);
    bar->moveTo(roundHalfUp((TW::STAGE_WIDTH - BAR_WIDTH) / 2.0),
                roundHalfUp(0.7 * TW::STAGE_HEIGHT));
    alignLogoAndProgressBar();
}

void Preloader::alignLogoAndProgressBar() {
    if (!logo) {
        return;
    }
    // Scales are worked out from the unscaled size, so aligning again gives the same result. A
    // logo 400 wide on a stage of 1000 gets 0.8 * 1000 / 400 = 2.
    const Rect own = logo->localBounds();
    logo->setScale(0.8 * TW::STAGE_WIDTH / own.width);
    if (logo->height() > TW::STAGE_HEIGHT) {
        logo->setScale(0.8 * TW::STAGE_HEIGHT / own.height);
    }
    logo->moveTo(roundHalfUp((TW::STAGE_WIDTH - logo->width()) / 2),
                 roundHalfUp((TW::STAGE_HEIGHT - logo->height()) / 2) - 50);
    bar->y = logo->y + logo->height() + 10;
}

} // namespace game
