// The shipped sounds spoilt, through the desktop's own mixer: what cannot be decoded gives no
// channel, and what can be partly decoded may play what it has, with no crash either way. The game
// tests stand on this when they have the simulated phone refuse a spoilt sound.
#include "Spoiling.h"
#include "platform/Fixtures.h"
#include "platform/desktop/MixerAudio.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

namespace desktop {
namespace {

using damage::Spoil;

TEST(SpoiltSound, GivesNoChannelOrPlaysWhatItHas) {
    std::vector<std::string> sounds;
    for (const std::string& path : damage::shippedFiles()) {
        if (path.starts_with("audio/") &&
            (damage::everything() || path == "audio/swoosh1.wav" || path.ends_with(".ogg"))) {
            sounds.push_back(path);
        }
    }
    ASSERT_GE(sounds.size(), 2U);

    ScratchFolder scratch;
    const Variable driver("SDL_AUDIODRIVER", "disk");
    const Variable output("SDL_DISKAUDIOFILE", scratch.path / "output.raw");
    for (const std::string& path : sounds) {
        for (const Spoil spoil : {Spoil::Missing, Spoil::Empty, Spoil::Half, Spoil::Garbage}) {
            SCOPED_TRACE(path + " " + damage::nameOf(spoil));
            const std::filesystem::path file = scratch.path / path;
            std::filesystem::remove(file);
            std::filesystem::create_directories(file.parent_path());
            if (const auto bytes = damage::spoiled(path, damage::shippedBytes(path), spoil)) {
                std::ofstream(file, std::ios::binary)
                    .write(reinterpret_cast<const char*>(bytes->data()),
                           static_cast<std::streamsize>(bytes->size()));
            }

            const FolderFiles files(scratch.path);
            MixerAudio audio(files);
            const auto channel = audio.play(path, {});
            if (spoil != Spoil::Half) {
                EXPECT_EQ(channel, nullptr);
            } else if (channel) {
                // What is left plays for a while, and stops.
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                audio.deliver();
                channel->stop();
            }
        }
    }
}

} // namespace
} // namespace desktop
