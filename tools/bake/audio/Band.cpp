/*
 * Renders a score by driving one FluidSynth instance offline. Each part plays on the channel of
 * its own index, and each note becomes a strike and a release. The sorted events are then walked
 * in order, with sound rendered up to an event's frame before that event takes effect.
 */
#include "audio/Band.h"

#include "Owned.h"

#include <fluidsynth.h>
#include <fmt/core.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace bake {
namespace {

constexpr const char* SOUND_FONT = "/usr/share/sounds/sf3/FluidR3Mono_GM.sf3";
constexpr double RING_OUT_SECONDS = 4;
constexpr int DRUM_BANK = 128;
constexpr double FULL_VELOCITY = 105;

enum Controller { VOLUME = 7, PAN = 10, REVERB = 91 };

using Settings = Owned<fluid_settings_t, delete_fluid_settings>;
using Synth = Owned<fluid_synth_t, delete_fluid_synth>;

/// A velocity of 0 lets the key go.
struct Event {
    // The order of the fields is the order of sorting. Within one frame a velocity of 0 comes
    // first, so a key is released before it is struck again; the other way round, the release
    // would end the new note.
    std::size_t frame;
    int velocity;
    int channel;
    int key;

    auto operator<=>(const Event&) const = default;
};

Settings makeSettings() {
    Settings settings(new_fluid_settings());
    // Must be the rate by which framesIn counts, or the events would fall at the wrong times.
    fluid_settings_setnum(settings.get(), "synth.sample-rate", SAMPLE_RATE);
    fluid_settings_setnum(settings.get(), "synth.gain", 1);
    // Unpacking the whole font would take longer than playing the music.
    fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
    fluid_settings_setnum(settings.get(), "synth.reverb.room-size", 0.55);
    fluid_settings_setnum(settings.get(), "synth.reverb.damp", 0.4);
    fluid_settings_setnum(settings.get(), "synth.reverb.width", 0.9);
    fluid_settings_setnum(settings.get(), "synth.reverb.level", 0.8);
    return settings;
}

void seat(fluid_synth_t* synth, int font, int channel, const Part& part) {
    if (fluid_synth_program_select(synth, channel, font, part.drums ? DRUM_BANK : 0,
                                   part.program) != FLUID_OK)
        throw std::runtime_error(fmt::format("there is no instrument for \"{}\"", part.name));
    // Maps a share from 0 to 1 onto the controller's 0 to 127. A part at -6 dB gets the volume 127
    // * sqrt(0.501), about 90, and a centred pan gives 64.
    const auto set = [&](Controller controller, double share) {
        fluid_synth_cc(synth, channel, controller, static_cast<int>(std::lround(127 * share)));
    };
    // A channel's gain is the square of its volume.
    set(VOLUME, std::sqrt(gainOf(part.decibels)));
    set(PAN, (part.pan + 1) / 2);
    set(REVERB, part.reverb);
}

std::vector<Event> eventsOf(const Score& score) {
    std::vector<Event> events;
    for (const Note& note : score.notes) {
        const int channel = static_cast<int>(note.part);
        const int velocity = static_cast<int>(std::lround(FULL_VELOCITY * note.strength));
        events.push_back({framesIn(note.start), velocity, channel, note.key});
        events.push_back({framesIn(note.end), 0, channel, note.key});
    }
    // Notes arrive phrase by phrase and part by part, and releases may fall after later strikes,
    // so the list is not yet in order of time.
    std::ranges::sort(events);
    return events;
}

} // namespace

Audio perform(const Score& score) {
    // FluidSynth sets up shared tables on first use, without a lock of its own.
    static std::mutex settingUp;
    // Held only while the settings and the synth are made, so that loading the font and playing
    // can run on several threads at once.
    std::unique_lock lock(settingUp);
    const Settings settings = makeSettings();
    // Declared after the settings, and so destroyed before them: the synth uses them for as long
    // as it lives.
    const Synth synth(new_fluid_synth(settings.get()));
    lock.unlock();

    const int font = synth ? fluid_synth_sfload(synth.get(), SOUND_FONT, 0) : FLUID_FAILED;
    if (font == FLUID_FAILED)
        throw std::runtime_error("the instruments need the package fluidr3mono-gm-soundfont");
    fluid_synth_set_interp_method(synth.get(), -1, FLUID_INTERP_HIGHEST);
    for (std::size_t part = 0; part < score.parts.size(); ++part)
        seat(synth.get(), font, static_cast<int>(part), score.parts[part]);

    Audio audio;
    const auto playUntil = [&](std::size_t frame) {
        // The length of the sound so far serves as the clock. Events that share a frame therefore
        // render nothing between them.
        const std::size_t done = audio.size() / CHANNELS;
        if (frame <= done)
            return;
        audio.resize(frame * CHANNELS);
        float* const out = audio.data() + done * CHANNELS;
        // Left and right go to the same buffer, from offsets 0 and 1 with a stride of 2, which
        // interleaves them.
        fluid_synth_write_float(synth.get(), static_cast<int>(frame - done), out, 0, CHANNELS, out,
                                1, CHANNELS);
    };
    for (const Event& event : eventsOf(score)) {
        playUntil(event.frame);
        fluid_synth_noteon(synth.get(), event.channel, event.key, event.velocity);
    }
    playUntil(framesIn(score.seconds + RING_OUT_SECONDS));
    return audio;
}

} // namespace bake
