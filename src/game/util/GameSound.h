#pragma once

#include "game/Prelude.h"
#include "game/Singleton.h"
#include "platform/Audio.h"

namespace game {

/// The one music track, in an endless loop, and the sound effects, each at the level that the
/// player has set. A missing sound is silence. It lives for the whole run.
class GameSound : public engine::Owner, public Singleton<GameSound> {
public:
    /// Dropped when effects are off or the application is inactive.
    static void sfx(const std::string& name, double delay = 0);
    /// One of the sounds named `stem` with a number from 1 to `count`.
    static void sfxOneOf(const std::string& stem, int count);

    /// From the beginning, unless the music is off.
    static void initBackgroundMusic();
    /// From the beginning.
    static void setBackgroundMusic();
    static void adjustBackgroundMusicVolume();
    /// Pause and resume.
    static void stopBackgroundMusic();
    static void startBackgroundMusic();

    /// For a level of the settings: off, low, medium or high.
    static double getVolume(int level);

private:
    void playMusicFrom(double positionMs);

    /// Whether the track has ever been started.
    bool backgroundMusic = false;
    std::shared_ptr<platform::SoundChannel> backgroundMusicChannel;
    double backgroundMusicLastPosition = 0;
};

} // namespace game
