#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

/// One playing of a sound. Letting go of it does not stop the sound.
class SoundChannel {
public:
    virtual ~SoundChannel() = default;

    /// From 0 to 1.
    virtual void setVolume(double volume) = 0;
    virtual double positionMs() const = 0;
    /// Stops for good, without the end event.
    virtual void stop() = 0;
};

struct PlayOptions {
    double startMs = 0;
    double volume = 1;
    /// Called between frames when the sound has played to its end.
    std::function<void()> onEnd;
};

class Audio {
public:
    virtual ~Audio() = default;

    /// Plays a file of the application folder. Gives no channel, and stays silent, when there is
    /// no audio device, no free channel or no usable file.
    virtual std::shared_ptr<SoundChannel> play(const std::string& path, PlayOptions options) = 0;
};

} // namespace platform
