#pragma once

#include "platform/Audio.h"
#include "platform/desktop/FolderFiles.h"

#include <future>
#include <map>

struct Mix_Chunk;

namespace desktop {

/// Sound through SDL_mixer, whose device is opened in the background. An OGG file is music: it is
/// streamed, and one plays at a time. Any other is an effect, kept in memory from its first
/// playing.
///
/// The end of the music is told up to a frame late, by when a restart would leave a gap. So the
/// stream runs on round its loop, and playing it from 0 inside the end event takes it over as it
/// is.
class MixerAudio final : public platform::Audio {
public:
    explicit MixerAudio(const FolderFiles& files);
    ~MixerAudio() override;

    std::shared_ptr<platform::SoundChannel> play(const std::string& path,
                                                 platform::PlayOptions options) override;

    /// Calls the end events of the sounds that have ended.
    void deliver();

private:
    class Channel;
    class EffectChannel;
    class MusicChannel;
    struct Stream;

    std::shared_ptr<Channel> playEffect(const std::string& path, platform::PlayOptions options);
    std::shared_ptr<Channel> playMusic(const std::string& path, platform::PlayOptions options);

    const FolderFiles& files;
    std::shared_future<bool> hasDevice;
    /// Null for a file that cannot be used.
    std::map<std::string, std::shared_ptr<Mix_Chunk>> effects;
    /// By the mixer's channel number.
    std::vector<std::shared_ptr<EffectChannel>> effectChannels;
    std::shared_ptr<MusicChannel> musicChannel;
    /// Set during the music's end event alone.
    std::unique_ptr<Stream> loopedStream;
};

} // namespace desktop
