// Plays a score on the General MIDI instruments.
#pragma once

#include "audio/Audio.h"
#include "audio/Score.h"

namespace bake {

/// The whole performance, with a few seconds for the last notes and the room to ring out.
Audio perform(const Score& score);

} // namespace bake
