// From the text of a sound to its finished file.
#pragma once

#include <string>
#include <string_view>

namespace bake {

/// A WAV file that fades out at the source's `length`.
std::string bakeEffect(std::string_view source);

/// An Ogg Vorbis file as long as the score, which loops.
std::string bakeMusic(std::string_view source);

} // namespace bake
