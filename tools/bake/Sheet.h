// Frames side by side on a sea-blue ground, each over its name, for people to look at. A lighter
// patch shows the full frame, and so where a drawing is cut off.
#pragma once

#include "Frame.h"

namespace bake {

/// A motion of which several frames are given has its rows to itself.
Image drawSheet(const Frames& frames);

} // namespace bake
