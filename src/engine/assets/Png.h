#pragma once

#include "base/Bitmap.h"
#include "platform/Files.h"
#include "platform/Window.h"

/// The PNGs of the application folder, which are baked with premultiplied alpha. Both functions
/// throw `base::Error` for a file that is missing or damaged.
namespace engine {

base::Bitmap loadBitmap(const platform::Files& files, const std::string& path);
/// Without decoding the pixels.
platform::PixelSize readPngSize(const platform::Files& files, const std::string& path);

} // namespace engine
