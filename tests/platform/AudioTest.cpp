/*
 * Plays generated sounds through MixerAudio with SDL's disk driver, then measures the raw output
 * file. Each test that measures closes its MixerAudio in an inner block first, so that the output
 * is complete when stretches() reads it.
 */
#include "Fixtures.h"
#include "platform/desktop/MixerAudio.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <numbers>

namespace desktop {
namespace {

constexpr int RATE = 44100;

/// Sound goes to a file, at about the pace at which it would be heard.
class AudioTest : public testing::Test {
protected:
    // The music lasts 1 s and the effect 0.5 s; the expected lengths below follow from these.
    AudioTest() {
        writeHum("music.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, RATE);
        writeHum("effect.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, RATE / 2);
    }

    /// A wave that stays well above 0, so that any silence within it shows.
    void writeHum(const std::string& name, int format, int frames) const {
        std::vector<double> samples(frames);
        for (int i = 0; i < frames; ++i) {
            // Swings between 0.4 and 0.6, once in 100 frames.
            samples[i] = 0.5 + 0.1 * std::sin(2 * std::numbers::pi * i / 100);
        }
        SF_INFO info{.samplerate = RATE, .channels = 1, .format = format};
        SNDFILE* file = sf_open((scratch.path / name).c_str(), SFM_WRITE, &info);
        sf_write_double(file, samples.data(), frames);
        sf_close(file);
    }

    /// The length in frames of each stretch of sound that came out.
    std::vector<int> stretches() const {
        const std::string output = scratch.read("output.raw");
        std::vector<int> lengths{0};
        // Each frame is read as 4 bytes, of which the first two tell sound from silence. Two loud
        // frames, two silent and one loud give {2, 1}: a new entry is opened only after a stretch
        // that has sound.
        for (std::size_t at = 0; at + 4 <= output.size(); at += 4) {
            if (output[at] != 0 || output[at + 1] != 0) {
                ++lengths.back();
            } else if (lengths.back() != 0) {
                lengths.push_back(0);
            }
        }
        // Silence at the end leaves an entry of 0 behind.
        std::erase(lengths, 0);
        return lengths;
    }

    // The folder comes first because the members below use its path, and it is removed last.
    ScratchFolder scratch;
    FolderFiles files{scratch.path};
    Variable driver{"SDL_AUDIODRIVER", "disk"};
    Variable outputFile{"SDL_DISKAUDIOFILE", scratch.path / "output.raw"};
};

TEST_F(AudioTest, MusicRestartedAtItsEndPlaysOnFromWhereItWas) {
    {
        MixerAudio audio(files);
        std::shared_ptr<platform::SoundChannel> second;
        bool hasEndedTwice = false;
        const auto restart = [&] {
            // A restart that went back to the start would repeat what is played meanwhile.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            second = audio.play("music.ogg", {.onEnd = [&] { hasEndedTwice = true; }});
            EXPECT_GT(second->positionMs(), 50);
        };
        const auto first = audio.play("music.ogg", {.startMs = 500, .onEnd = restart});
        ASSERT_TRUE(first);
        EXPECT_GE(first->positionMs(), 499);
        ASSERT_TRUE(deliverUntil(audio, [&] { return second != nullptr; }));
        // The first channel has ended, so neither call may touch the second, which goes on to its
        // own end.
        first->stop();
        first->setVolume(0);
        ASSERT_TRUE(deliverUntil(audio, [&] { return hasEndedTwice; }));
    }
    ASSERT_EQ(stretches().size(), 1U);
    // The first leaves 0.5 s and the second adds 1 s, 1.5 s in all, within the accepted 1.45 to
    // 1.75 s. Repeating the 0.3 s of the pause would give 1.8 s.
    EXPECT_NEAR(stretches()[0], 1.6 * RATE, 0.15 * RATE);
}

TEST_F(AudioTest, AnEffectPlaysOutUnlessItIsStopped) {
    {
        MixerAudio audio(files);
        EXPECT_FALSE(audio.play("missing.wav", {}) || audio.play("missing.ogg", {}));
        // Volume 0 keeps this one out of the measured sound, and its onEnd fails the test if
        // stopping counts as ending.
        const auto stopped = audio.play("effect.wav", {.volume = 0, .onEnd = [] { FAIL(); }});
        stopped->stop();
        bool hasEnded = false;
        audio.play("effect.wav", {.startMs = 100, .onEnd = [&] { hasEnded = true; }});
        // A second stop must not cut short the effect that began after the first.
        stopped->stop();
        ASSERT_TRUE(deliverUntil(audio, [&] { return hasEnded; }));
    }
    ASSERT_EQ(stretches().size(), 1U);
    // Starting 100 ms into 500 ms leaves 0.4 s, 17640 frames.
    EXPECT_NEAR(stretches()[0], 0.4 * RATE, 1);
}

TEST_F(AudioTest, NoDeviceMeansSilence) {
    // Hides the fixture's driver until the end of the test.
    const Variable none("SDL_AUDIODRIVER", "none");
    MixerAudio audio(files);
    EXPECT_FALSE(audio.play("effect.wav", {}) || audio.play("music.ogg", {}));
    audio.deliver();
}

} // namespace
} // namespace desktop
