// Frames as the engine loads them: one packed picture and its descriptor.
#pragma once

#include "Frame.h"

namespace bake {

void writeAtlas(const Frames& frames, const fs::path& picture, const fs::path& descriptor);

} // namespace bake
