/*
 * Filters, mixes, cuts and levels interleaved stereo sound. Lengths come in frames and are
 * multiplied by CHANNELS to give sample positions. Loudness is measured on a filtered copy, and
 * the gain found from it is then applied to the unfiltered sound.
 */
#include "audio/Audio.h"

#include <algorithm>
#include <numbers>
#include <stdexcept>

namespace bake {
namespace {

constexpr double PEAK_DECIBELS = -1.5;

struct Biquad {
    double b0, b1, b2, a1, a2;
};

/// Butterworth high-pass at 40 Hz.
constexpr Biquad RUMBLE{0.99597828, -1.99195656, 0.99597828, -1.99194039, 0.99197274};

/// The two stages of the K weighting of ITU-R BS.1770, at our sample rate.
constexpr Biquad HEAD_SHELF{1.53084123, -2.65097999, 1.16907908, -1.66365511, 0.71259543};
constexpr Biquad LOW_CUT{1, -2, 1, -1.98916967, 0.98919904};

// Handles one channel at a time, starting from silence. The two carried values hold all the
// history a sample needs, so the sound can be overwritten as it is read.
void filter(Audio& audio, const Biquad& by) {
    for (std::size_t channel = 0; channel < CHANNELS; ++channel) {
        double first = 0;
        double second = 0;
        for (std::size_t at = channel; at < audio.size(); at += CHANNELS) {
            const double in = audio[at];
            const double out = by.b0 * in + first;
            first = by.b1 * in - by.a1 * out + second;
            second = by.b2 * in - by.a2 * out;
            audio[at] = static_cast<float>(out);
        }
    }
}

double loudnessOf(Audio audio, std::size_t window) {
    filter(audio, HEAD_SHELF);
    filter(audio, LOW_CUT);
    const std::size_t span = window * CHANNELS;
    double energy = 0;
    double most = 0;
    for (std::size_t at = 0; at < audio.size(); ++at) {
        // The sum slides along: what drops out of the window is taken off again. Sound shorter
        // than the window is still averaged over the whole window, and so counts as quieter.
        energy += audio[at] * audio[at];
        if (at >= span)
            energy -= audio[at - span] * audio[at - span];
        most = std::max(most, energy);
    }
    return 10 * std::log10(most / static_cast<double>(window)) - 0.691;
}

} // namespace

void mixInto(Audio& mix, std::span<const float> sound, std::size_t start) {
    const std::size_t offset = start * CHANNELS;
    mix.resize(std::max(mix.size(), offset + sound.size()));
    for (std::size_t at = 0; at < sound.size(); ++at)
        mix[offset + at] += sound[at];
}

void removeRumble(Audio& audio) {
    filter(audio, RUMBLE);
}

void fadeOutAt(Audio& audio, std::size_t frames) {
    audio.resize(frames * CHANNELS);
    // With 10 frames the fade covers 2: the last frame gets a gain of 0, the one before it 0.5.
    const std::size_t fade = frames / 5;
    for (std::size_t left = 0; left < fade; ++left) {
        const double gain = 0.5 - 0.5 * std::cos(std::numbers::pi * left / fade);
        for (std::size_t channel = 0; channel < CHANNELS; ++channel)
            audio[(frames - 1 - left) * CHANNELS + channel] *= static_cast<float>(gain);
    }
}

void loopAt(Audio& audio, std::size_t frames) {
    const std::size_t size = frames * CHANNELS;
    // The remainder lets a tail longer than the loop wrap round more than once. `frames` must not
    // be 0 if there is sound to wrap.
    for (std::size_t at = size; at < audio.size(); ++at)
        audio[at % size] += audio[at];
    audio.resize(size);
}

void setLoudness(Audio& audio, double lufs, std::size_t window) {
    float peak = 0;
    for (const float sample : audio)
        peak = std::max(peak, std::abs(sample));
    if (peak < gainOf(-90))
        throw std::runtime_error("it is silent");
    // The smaller gain wins. With a peak of 0.5 the sound may grow by at most 0.841 / 0.5 = 1.68,
    // however quiet it is.
    const double gain =
        std::min(gainOf(lufs - loudnessOf(audio, window)), gainOf(PEAK_DECIBELS) / peak);
    for (float& sample : audio)
        sample *= static_cast<float>(gain);
}

} // namespace bake
