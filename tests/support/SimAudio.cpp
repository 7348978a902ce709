/*
 * Simulates sound without playing any: channels take their position from the inbox's clock, and
 * the list of played channels serves as the record that tests query.
 */
#include "support/SimAudio.h"

#include <algorithm>

namespace sim {

SimChannel::SimChannel(Inbox& inbox, std::string path, platform::PlayOptions options)
    : path(std::move(path)), startMs(options.startMs), startVolume(options.volume),
      volume(options.volume), inbox(inbox), onEnd(std::move(options.onEnd)),
      startedAt(inbox.now()) {}

double SimChannel::positionMs() const {
    // Started at 500 ms and running for 1.5 seconds, it gives 2000; once stopped, it stays put.
    return startMs + ((playing ? inbox.now() : stoppedAt) - startedAt) * 1000;
}

void SimChannel::stop() {
    // A second stop keeps the first stopping time.
    if (playing) {
        playing = false;
        stoppedAt = inbox.now();
    }
    onEnd = nullptr;
}

void SimChannel::finish() {
    // The posted answer keeps the channel alive. If stop() comes before delivery, the end is not
    // reported.
    inbox.post([self = shared_from_this()] {
        // Taken out first because stop() drops it; the callback then finds the channel already
        // stopped.
        const auto tell = std::move(self->onEnd);
        self->stop();
        if (tell) {
            tell();
        }
    });
}

std::shared_ptr<platform::SoundChannel> SimAudio::play(const std::string& path,
                                                       platform::PlayOptions options) {
    if (!hasDevice || undecodable.contains(path)) {
        // Refused sounds are not recorded, so count() leaves them out.
        return nullptr;
    }
    return played.emplace_back(std::make_shared<SimChannel>(inbox, path, std::move(options)));
}

int SimAudio::count(const std::string& path) const {
    return static_cast<int>(std::count_if(
        played.begin(), played.end(), [&](const auto& channel) { return channel->path == path; }));
}

SimChannel* SimAudio::last(const std::string& path) const {
    const auto found = std::find_if(played.rbegin(), played.rend(),
                                    [&](const auto& channel) { return channel->path == path; });
    // The pointer does not keep the channel alive once the list is cleared.
    return found != played.rend() ? found->get() : nullptr;
}

void SimAudio::stopAll() {
    for (const auto& channel : played) {
        channel->stop();
    }
}

} // namespace sim
