// A bitmap font as the engine loads it: the outlined glyphs of printable ASCII and Latin-1 on one
// page, and their descriptor. The capitals stand in the middle of the line.
#pragma once

#include "FontStyle.h"

namespace bake {

void writeBitmapFont(const FontStyle& style, int scale, const fs::path& picture,
                     const fs::path& descriptor);

} // namespace bake
