// Measures the shipped sounds: no clipping, no click where a sound starts, ends or loops, and
// loudness matched within each kind (taps, events, music).
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Both the effects and the music must have this sample rate.
constexpr int RATE = 44100;
// Relative to a full scale of 1.0, so this is an amplitude of about 0.84. Each test adds its own
// tolerance on top.
constexpr double PEAK_DECIBELS = -1.5;
constexpr double SILENT = 1e-3; // a first or last sample above this is heard as a click
constexpr double SEAM = 0.02;   // the largest jump that the music may make where it loops

struct Sound {
    std::string name;
    int rate = 0;
    int channels = 0;
    std::vector<double> samples; // interleaved

    // One frame holds one sample for each channel. A default Sound has no channels and so counts
    // as empty instead of dividing by zero.
    std::size_t frames() const { return channels ? samples.size() / channels : 0; }
};

Sound read(const fs::path& file) {
    SF_INFO info{};
    SNDFILE* handle = sf_open(file.c_str(), SFM_READ, &info);
    if (!handle)
        throw std::runtime_error("cannot read " + file.string());
    // sf_open fills info, so the rate, the channels and the buffer size below can be taken from it
    // only after the file was opened.
    Sound sound{file.filename().string(), info.samplerate, info.channels, {}};
    sound.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_double(handle, sound.samples.data(), info.frames);
    sf_close(handle);
    return sound;
}

double decibels(double amplitude) {
    // The floor keeps the logarithm finite: silence gives -180 dB, full scale 0 dB and half of it
    // about -6 dB.
    return 20 * std::log10(std::max(amplitude, 1e-9));
}

// A second-order filter whose coefficients are already divided by a0, which is why a0 is no
// member.
struct Biquad {
    double b0, b1, b2, a1, a2;

    // Filters in place. Interleaved channels are walked one at a time with a stride of `channels`,
    // and each starts with an empty history so that none leaks into the next.
    void apply(std::vector<double>& samples, int channels) const {
        for (int channel = 0; channel < channels; ++channel) {
            double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
            for (std::size_t i = channel; i < samples.size(); i += channels) {
                const double x = samples[i];
                const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
                // The older values must move first; storing x in x1 before x2 has taken it would
                // lose a step of the history.
                x2 = x1, x1 = x, y2 = y1, y1 = y;
                samples[i] = y;
            }
        }
    }
};

// The two stages of the usual K-weighting: a shelf for the head, and a high pass.
std::vector<double> kWeighted(const Sound& sound) {
    const double rate = sound.rate;
    // The square root of the shelf's linear gain: 4 dB is a factor of 1.585, and its root 1.259 is
    // what the coefficient formulas expect.
    const double gain = std::pow(10, 4.0 / 40);
    double w = 2 * std::numbers::pi * 1500 / rate, alpha = std::sin(w) / std::sqrt(2.0);
    double c = std::cos(w), root = std::sqrt(gain);
    double a0 = (gain + 1) - (gain - 1) * c + 2 * root * alpha;
    const Biquad shelf{gain * ((gain + 1) + (gain - 1) * c + 2 * root * alpha) / a0,
                       -2 * gain * ((gain - 1) + (gain + 1) * c) / a0,
                       gain * ((gain + 1) + (gain - 1) * c - 2 * root * alpha) / a0,
                       2 * ((gain - 1) - (gain + 1) * c) / a0,
                       ((gain + 1) - (gain - 1) * c - 2 * root * alpha) / a0};
    // The shelf already holds its numbers, so the variables are reused. The comma operator runs
    // left to right: alpha and c need the new w, and a0 needs the new alpha.
    w = 2 * std::numbers::pi * 38 / rate, alpha = std::sin(w), c = std::cos(w), a0 = 1 + alpha;
    const Biquad highPass{(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0,
                          (1 - alpha) / a0};
    // Filters a copy, since the tests measure the peak and the edges on the unweighted samples.
    std::vector<double> samples = sound.samples;
    shelf.apply(samples, sound.channels);
    highPass.apply(samples, sound.channels);
    return samples;
}

/// LUFS of the loudest `seconds` (a shorter sound counts as padded with silence), or of the whole
/// sound when `seconds` is 0.
double loudness(const Sound& sound, double seconds) {
    const std::vector<double> weighted = kWeighted(sound);
    // power[n] is the energy of the first n frames, so the energy of any window is one
    // subtraction. The extra element holds the zero before the first frame.
    std::vector<double> power(sound.frames() + 1, 0); // running sum over the frames
    for (std::size_t frame = 0; frame < sound.frames(); ++frame) {
        double sum = 0;
        for (int channel = 0; channel < sound.channels; ++channel)
            sum += weighted[frame * sound.channels + channel] *
                   weighted[frame * sound.channels + channel];
        power[frame + 1] = power[frame] + sum;
    }
    // At 44100 Hz, 0.2 seconds make a window of 8820 frames.
    const std::size_t window =
        seconds != 0 ? static_cast<std::size_t>(seconds * sound.rate) : sound.frames();
    // For a sound no longer than the window, all its energy is still divided by the full window.
    // One of 4410 frames in a window of 8820 thus reads 3 dB lower than its own average.
    double most = power.back();
    if (window < sound.frames()) {
        most = 0;
        // The window moves in steps of a hundredth of a second, 441 frames at 44100 Hz.
        for (std::size_t start = 0; start + window <= sound.frames(); start += sound.rate / 100)
            most = std::max(most, power[start + window] - power[start]);
    }
    // The channels' powers were added, not averaged, and -0.691 is the constant offset of the LUFS
    // scale. The floor makes silence about -120.7 instead of minus infinity.
    return 10 * std::log10(std::max(most / static_cast<double>(window), 1e-12)) - 0.691;
}

// The extension includes its dot. Folders are listed in no fixed order, so sorting by name keeps
// the reports alike from run to run.
std::vector<Sound> shipped(const std::string& extension) {
    std::vector<Sound> sounds;
    for (const auto& file : fs::directory_iterator(fs::path(TIDEWELL_APP_DIR) / "audio"))
        if (file.path().extension() == extension)
            sounds.push_back(read(file.path()));
    std::sort(sounds.begin(), sounds.end(),
              [](const Sound& a, const Sound& b) { return a.name < b.name; });
    return sounds;
}

double peak(const Sound& sound) {
    double most = 0;
    for (const double sample : sound.samples)
        most = std::max(most, std::abs(sample));
    return most;
}

// A sound not matched here is measured as an event, so a new tap sound must be added or it will be
// held to the louder range.
bool heardOnEveryTap(const std::string& name) {
    return name.starts_with("swoosh") || name == "click.wav" || name == "coin_beep.wav";
}

TEST(Sounds, EffectsAreCleanAndMatchedInLoudness) {
    const std::vector<Sound> effects = shipped(".wav");
    // Without this, a folder with no effects would pass, as the loop would check nothing.
    ASSERT_FALSE(effects.empty());
    for (const Sound& sound : effects) {
        SCOPED_TRACE(sound.name);
        EXPECT_EQ(sound.rate, RATE);
        // Must stop the test on failure: the lines below index the first and last frames.
        ASSERT_GT(sound.frames(), 0u);
        EXPECT_LT(decibels(peak(sound)), PEAK_DECIBELS + 0.05);
        for (int channel = 0; channel < sound.channels; ++channel) {
            EXPECT_LT(std::abs(sound.samples[channel]), SILENT) << "starts with a click";
            // The last frame begins `channels` samples before the end; in a stereo sound of 200
            // samples these are 198 and 199.
            EXPECT_LT(std::abs(sound.samples[sound.samples.size() - sound.channels + channel]),
                      SILENT)
                << "ends with a click";
        }
        // Taps are heard thousands of times, so they are the quietest; events stand out.
        const double lufs = loudness(sound, 0.2);
        // The two ranges leave a gap of 1 dB, so the loudest tap stays below the quietest event.
        if (heardOnEveryTap(sound.name)) {
            EXPECT_GE(lufs, -20.5);
            EXPECT_LE(lufs, -17.5);
        } else {
            EXPECT_GE(lufs, -16.5);
            EXPECT_LE(lufs, -12.5);
        }
    }
}

TEST(Sounds, TheMusicLoopsWithoutAClickAtItsLevel) {
    const std::vector<Sound> music = shipped(".ogg");
    ASSERT_EQ(music.size(), 1u);
    const Sound& sound = music.front();
    EXPECT_EQ(sound.rate, RATE);
    // Counted in frames, 2,646,000 of them, so the minute does not depend on the number of
    // channels.
    ASSERT_GT(sound.frames(), static_cast<std::size_t>(60 * RATE)) << "shorter than a minute";
    EXPECT_LT(decibels(peak(sound)), PEAK_DECIBELS + 0.5); // the encoding may overshoot a little
    // A loop plays the first frame right after the last, so their difference is the jump that is
    // heard. Neither has to be silent, unlike in the effects.
    for (int channel = 0; channel < sound.channels; ++channel)
        EXPECT_LT(std::abs(sound.samples[channel] -
                           sound.samples[sound.samples.size() - sound.channels + channel]),
                  SEAM)
            << "jumps where it loops";
    const double lufs = loudness(sound, 0);
    EXPECT_GE(lufs, -18.0);
    EXPECT_LE(lufs, -16.0);
}

} // namespace
