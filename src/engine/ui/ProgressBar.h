#pragma once

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace engine {

/// A light bar that grows in a half-transparent trough. It makes its own pixels, so it can be shown
/// before any asset is loaded.
class ProgressBar : public Sprite {
public:
    ProgressBar(int width, int height, Color color = 0);

    double ratio() const { return filling->scaleX; }
    /// Kept between 0 and 1.
    void setRatio(double ratio);

private:
    std::shared_ptr<Sprite> filling;
};

} // namespace engine
