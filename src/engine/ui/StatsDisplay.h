#pragma once

#include "engine/animation/Animated.h"
#include "engine/display/Sprite.h"
#include "engine/text/DeviceText.h"

namespace engine {

/// A small panel with the frame rate, the draw calls and the texture memory, which keeps itself up
/// to date.
class StatsDisplay : public Sprite, public Animated {
public:
    StatsDisplay();

    void advance(double seconds) override;

private:
    std::shared_ptr<DeviceText> addColumn(TextAlign align);

    std::shared_ptr<DeviceText> figures;
    int frames = 0;
    double elapsed = 0;
};

} // namespace engine
