#include "platform/desktop/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace desktop {

namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int SPEAKERS = 2;
constexpr int FRAME_BYTES = SPEAKERS * sizeof(std::int16_t);
constexpr double BYTES_PER_MS = SAMPLE_RATE * FRAME_BYTES / 1000.0;
constexpr int BUFFER_FRAMES = 1024;
constexpr int EFFECT_CHANNELS = 32;

/// ALSA takes a dozen lines of the terminal to say that there is no sound card.
void hushAlsa() {
    using Reporter = void (*)(const char*, int, const char*, int, const char*, ...);
    struct Silent {
        static void report(const char*, int, const char*, int, const char*, ...) {}
    };
    if (void* setReporter = dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler")) {
        reinterpret_cast<int (*)(Reporter)>(setReporter)(Silent::report);
    }
}

bool openDevice() {
    hushAlsa();
    const bool isOpen =
        SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        Mix_OpenAudioDevice(SAMPLE_RATE, AUDIO_S16SYS, SPEAKERS, BUFFER_FRAMES, nullptr, 0) == 0 &&
        Mix_AllocateChannels(EFFECT_CHANNELS) == EFFECT_CHANNELS;
    // SDL frees what it keeps for a thread only when it started that thread itself.
    SDL_TLSCleanup();
    return isOpen;
}

/// From 0 to `most`, and 0 for NaN.
double within(double value, double most) {
    return value > 0 ? std::min(value, most) : 0;
}

int mixerVolume(double volume) {
    return static_cast<int>(std::lround(within(volume, 1) * MIX_MAX_VOLUME));
}

} // namespace

/// A music file, which stops sounding when this goes.
struct MixerAudio::Stream {
    std::string path;
    std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)> music;
};

class MixerAudio::Channel : public platform::SoundChannel {
public:
    explicit Channel(std::function<void()> onEnd) : onEnd(std::move(onEnd)) {}

    /// Stops, and then calls the end event.
    void end() {
        const auto tell = std::move(onEnd);
        stop();
        if (tell) {
            tell();
        }
    }

protected:
    std::function<void()> onEnd;
};

class MixerAudio::EffectChannel final : public Channel {
public:
    EffectChannel(int number, const Mix_Chunk& sound, platform::PlayOptions options)
        : Channel(std::move(options.onEnd)), number(number), rest(sound),
          lengthMs(sound.alen / BYTES_PER_MS), startMs(within(options.startMs, lengthMs)) {
        const auto skipped =
            static_cast<Uint32>(startMs * BYTES_PER_MS / FRAME_BYTES) * FRAME_BYTES;
        rest.abuf += skipped;
        rest.alen -= skipped;
        setVolume(options.volume);
        Mix_PlayChannel(number, &rest, 0);
    }

    void setVolume(double volume) override {
        if (!isStopped()) {
            Mix_Volume(number, mixerVolume(volume));
        }
    }

    double positionMs() const override {
        const Uint64 playedMs = stoppedAt.value_or(SDL_GetTicks64()) - startedAt;
        return std::min(startMs + static_cast<double>(playedMs), lengthMs);
    }

    void stop() override {
        if (!isStopped()) {
            Mix_HaltChannel(number);
            stoppedAt = SDL_GetTicks64();
        }
        onEnd = nullptr;
    }

    /// From then on its number may be another's.
    bool isStopped() const { return stoppedAt.has_value(); }
    bool hasReachedEnd() const { return !isStopped() && Mix_Playing(number) == 0; }

private:
    int number;
    /// A view of the sound from where this playing starts.
    Mix_Chunk rest;
    double lengthMs;
    double startMs;
    Uint64 startedAt = SDL_GetTicks64();
    std::optional<Uint64> stoppedAt;
};

/// One time round a stream that loops for ever.
class MixerAudio::MusicChannel final : public Channel {
public:
    MusicChannel(std::unique_ptr<Stream> playing, double startMs, std::function<void()> onEnd)
        : Channel(std::move(onEnd)), stream(std::move(playing)), reachedMs(startMs) {}

    void setVolume(double volume) override {
        if (stream) {
            Mix_VolumeMusic(mixerVolume(volume));
        }
    }

    double positionMs() const override {
        return stream ? Mix_GetMusicPosition(stream->music.get()) * 1000 : reachedMs;
    }

    void stop() override {
        reachedMs = positionMs();
        stream.reset();
        onEnd = nullptr;
    }

    /// Lets go of the stream, which plays on, once that has come round to its start.
    std::unique_ptr<Stream> releaseIfLooped() {
        // The position is rounded to a sample, so it may seem to lie just before the start.
        constexpr double SLACK_MS = 1;
        const double nowMs = positionMs();
        if (nowMs + SLACK_MS < reachedMs) {
            return std::move(stream);
        }
        reachedMs = nowMs;
        return nullptr;
    }

private:
    std::unique_ptr<Stream> stream;
    double reachedMs;
};

MixerAudio::MixerAudio(const FolderFiles& files)
    : files(files), hasDevice(std::async(std::launch::async, openDevice)),
      effectChannels(EFFECT_CHANNELS) {}

MixerAudio::~MixerAudio() {
    for (const auto& channel : effectChannels) {
        if (channel) {
            channel->stop();
        }
    }
    if (musicChannel) {
        musicChannel->stop();
    }
    loopedStream.reset();
    effects.clear();
    if (hasDevice.get()) {
        Mix_CloseAudio();
    }
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<platform::SoundChannel> MixerAudio::play(const std::string& path,
                                                         platform::PlayOptions options) {
    if (!hasDevice.get()) {
        return nullptr;
    }
    return path.ends_with(".ogg") ? playMusic(path, std::move(options))
                                  : playEffect(path, std::move(options));
}

void MixerAudio::deliver() {
    // By copies, as an end event may put another sound in the same place.
    for (const auto& slot : effectChannels) {
        if (const auto channel = slot; channel && channel->hasReachedEnd()) {
            channel->end();
        }
    }
    if (const auto channel = musicChannel) {
        loopedStream = channel->releaseIfLooped();
        if (loopedStream) {
            channel->end();
            loopedStream.reset();
        }
    }
}

std::shared_ptr<MixerAudio::Channel> MixerAudio::playEffect(const std::string& path,
                                                            platform::PlayOptions options) {
    const auto [effect, isNew] = effects.try_emplace(path);
    if (isNew) {
        effect->second.reset(Mix_LoadWAV(files.locate(path).c_str()), Mix_FreeChunk);
    }
    const auto slot = std::find_if(effectChannels.begin(), effectChannels.end(),
                                   [](const auto& used) { return !used || used->isStopped(); });
    if (!effect->second || slot == effectChannels.end()) {
        return nullptr;
    }
    const auto number = static_cast<int>(slot - effectChannels.begin());
    *slot = std::make_shared<EffectChannel>(number, *effect->second, std::move(options));
    return *slot;
}

std::shared_ptr<MixerAudio::Channel> MixerAudio::playMusic(const std::string& path,
                                                           platform::PlayOptions options) {
    if (musicChannel) {
        musicChannel->stop();
    }
    Mix_VolumeMusic(mixerVolume(options.volume));

    std::unique_ptr<Stream> stream = std::move(loopedStream);
    double startMs = 0;
    if (!stream || stream->path != path || options.startMs > 0) {
        stream = std::make_unique<Stream>(
            Stream{path, {Mix_LoadMUS(files.locate(path).c_str()), Mix_FreeMusic}});
        Mix_Music* music = stream->music.get();
        if (music == nullptr) {
            return nullptr;
        }
        // A start at or past the end is the start of the next round, and so ends at once.
        const double lengthMs = Mix_MusicDuration(music) * 1000;
        startMs = within(options.startMs, lengthMs);
        if (Mix_FadeInMusicPos(music, -1, 0, startMs < lengthMs ? startMs / 1000 : 0) != 0) {
            return nullptr;
        }
    }
    musicChannel =
        std::make_shared<MusicChannel>(std::move(stream), startMs, std::move(options.onEnd));
    return musicChannel;
}

} // namespace desktop
