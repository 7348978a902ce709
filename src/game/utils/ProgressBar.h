#pragma once

#include "engine/ui/ProgressBar.h"

namespace game {

/// The preloader's bar: a light bar of the given colour that grows in a half-transparent trough.
class ProgressBar : public engine::ProgressBar {
public:
    ProgressBar(int width, int height, Color color = 0)
        : engine::ProgressBar(width, height, color) {}
};

} // namespace game
