// Many small pictures packed into one that is as small as can be found. Equal pictures share a
// place, and each has its edge pixels repeated around it.
#pragma once

#include "Image.h"

namespace bake {

struct Page {
    enum class Sides { Tight, PowersOfTwo };

    Image image;
    /// Where each picture lies, in the order they were given.
    std::vector<Rect> places;

    /// Throws if they do not fit the largest texture.
    static Page pack(const std::vector<const Image*>& pictures, Sides sides);
};

} // namespace bake
