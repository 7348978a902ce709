// The synthesised layers of an effect: gliding tones and swept bands of noise.
#pragma once

#include "audio/Audio.h"
#include "audio/Statement.h"

namespace bake {

void addTone(Audio& mix, Statement& statement);
void addNoise(Audio& mix, Statement& statement);

} // namespace bake
