// Sound files, as bytes. The same sound always gives the same bytes.
#pragma once

#include "audio/Audio.h"

#include <string>

namespace bake {

std::string encodeWav(const Audio& audio);
std::string encodeOgg(const Audio& audio);

} // namespace bake
