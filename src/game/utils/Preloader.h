#pragma once

#include "engine/display/Image.h"
#include "game/Prelude.h"
#include "game/utils/ProgressBar.h"

namespace game {

/// The logo and the progress bar that show while the assets load. It works without its logo.
class Preloader : public Sprite {
public:
    Preloader();

    void setRatio(double ratio) { bar->setRatio(ratio); }
    void alignLogoAndProgressBar();

private:
    std::shared_ptr<engine::Image> logo;
    std::shared_ptr<ProgressBar> bar;
};

} // namespace game
