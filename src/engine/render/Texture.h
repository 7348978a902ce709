#pragma once

#include "engine/Geometry.h"

#include <memory>
#include <vector>

namespace engine {

class Picture;

/// A named part of a picture. Its transparent margins are trimmed away, but still count towards
/// its size.
struct Texture {
    std::shared_ptr<const Picture> picture;
    /// In the picture's own pixels.
    Rect region;
    /// Where the region lies inside the full size, in logical pixels.
    Rect trimmed;
    double width = 0;
    double height = 0;
};

using TexturePtr = std::shared_ptr<const Texture>;
using TextureList = std::vector<TexturePtr>;

} // namespace engine
