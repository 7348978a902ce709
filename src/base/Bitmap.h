#pragma once

#include "base/Bytes.h"

namespace base {

/// Pixels as 8-bit RGBA with premultiplied alpha, row by row from the top.
struct Bitmap {
    int width = 0;
    int height = 0;
    Bytes pixels;
};

} // namespace base
