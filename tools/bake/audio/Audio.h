// Stereo sound in memory, and the steps that finish it.
#pragma once

#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

namespace bake {

constexpr int SAMPLE_RATE = 44100;

/// Left and right samples in turn; full scale is 1.
using Audio = std::vector<float>;
constexpr std::size_t CHANNELS = 2;

inline std::size_t framesIn(double seconds) {
    return std::lround(seconds * SAMPLE_RATE);
}

inline double gainOf(double decibels) {
    return std::pow(10, decibels / 20);
}

/// Adds `sound` to `mix` from the frame `start` on, lengthening the mix if need be.
void mixInto(Audio& mix, std::span<const float> sound, std::size_t start = 0);

/// Removes any offset, and rumble that no small speaker would play.
void removeRumble(Audio& audio);

/// Cuts to `frames`, fading out over the last fifth.
void fadeOutAt(Audio& audio, std::size_t frames);

/// Cuts to `frames` and lays what rang on beyond them over the start, so that it loops.
void loopAt(Audio& audio, std::size_t frames);

/// Brings the loudest stretch of `window` frames to `lufs`, or as near as the peaks allow.
void setLoudness(Audio& audio, double lufs, std::size_t window);

} // namespace bake
