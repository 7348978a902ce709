#pragma once

#include "platform/Audio.h"
#include "support/Inbox.h"

#include <set>
#include <vector>

namespace sim {

/// A sound that plays on until it is stopped, or until the test says that it has reached its end.
class SimChannel final : public platform::SoundChannel,
                         public std::enable_shared_from_this<SimChannel> {
public:
    SimChannel(Inbox& inbox, std::string path, platform::PlayOptions options);

    void setVolume(double value) override { volume = value; }
    double positionMs() const override;
    void stop() override;

    bool isPlaying() const { return playing; }
    /// The end event arrives before the next frame.
    void finish();

    const std::string path;
    const double startMs;
    const double startVolume;
    double volume;

private:
    Inbox& inbox;
    std::function<void()> onEnd;
    double startedAt;
    double stoppedAt = 0;
    bool playing = true;
};

class SimAudio final : public platform::Audio {
public:
    explicit SimAudio(Inbox& inbox) : inbox(inbox) {}

    std::shared_ptr<platform::SoundChannel> play(const std::string& path,
                                                 platform::PlayOptions options) override;

    /// How often a file was played.
    int count(const std::string& path) const;
    /// The latest playing of a file, or null.
    SimChannel* last(const std::string& path) const;
    void stopAll();

    bool hasDevice = true;
    /// Files that the device cannot decode, such as damaged ones: they give no channel.
    std::set<std::string> undecodable;
    /// Oldest first. A long run should clear it now and then.
    std::vector<std::shared_ptr<SimChannel>> played;

private:
    Inbox& inbox;
};

} // namespace sim
