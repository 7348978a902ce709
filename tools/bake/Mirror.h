// Brings the baked folders of an application folder up to date with the baker's output. Whatever
// else is there, such as the executables, is left alone.
#pragma once

#include "Files.h"

namespace bake {

void mirror(const fs::path& output, const fs::path& application);

} // namespace bake
