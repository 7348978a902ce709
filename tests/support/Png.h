#pragma once

#include "base/Bitmap.h"

#include <filesystem>

namespace sim {

/// The pixels as they are, which is premultiplied, like the application folder's own pictures.
base::Bytes encodePng(const base::Bitmap& bitmap);

/// Makes the file's folder where it is missing. Throws when the file cannot be written.
void writePng(const std::filesystem::path& path, const base::Bitmap& bitmap);

} // namespace sim
