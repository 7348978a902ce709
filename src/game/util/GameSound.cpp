/*
 * Plays effects and the music track at volumes read from the player's settings. Music starts go
 * through playMusicFrom, which replaces the one channel held and has the track begin again from 0
 * when it ends. stopBackgroundMusic saves the position and lets go of the channel, and
 * startBackgroundMusic goes on from there, provided that the track has been started before.
 */
#include "game/util/GameSound.h"

#include "game/Root.h"
#include "game/TW.h"
#include "game/model/Player.h"
#include "game/util/Net.h"
#include "game/util/TWUtils.h"

namespace game {

namespace {

double volumeOf(std::string_view setting) {
    return GameSound::getVolume(Player::i().setting(setting));
}

void playSound(const std::string& name) {
    Net::guard("GameSound.sfx",
               [&] { Root::assets().playSound(name, {.volume = volumeOf("sfx")}); });
}

} // namespace

void GameSound::sfx(const std::string& name, double delay) {
    if (Player::i().setting("sfx") == 0 || !TW::IS_ACTIVE) {
        return;
    }
    if (delay == 0) {
        playSound(name);
    } else {
        // Whether effects are on is checked at the call, but the volume is read when the sound
        // plays; turned off in between, it plays at volume 0.
        TWUtils::delayIt("GameSound.sfx playSound", {i(), [name] { playSound(name); }}, delay);
    }
}

void GameSound::sfxOneOf(const std::string& stem, int count) {
    sfx(stem + std::to_string(TWUtils::randLook(1, count)));
}

void GameSound::initBackgroundMusic() {
    if (Player::i().setting("music") != 0) {
        Net::guard("GameSound.initBackgroundMusic", &setBackgroundMusic);
    }
}

void GameSound::setBackgroundMusic() {
    i().playMusicFrom(0);
}

void GameSound::adjustBackgroundMusicVolume() {
    Net::guard("GameSound.adjustBackgroundMusicVolume", [] {
        if (!i().backgroundMusic) {
            initBackgroundMusic();
        } else if (const auto& channel = i().backgroundMusicChannel) {
            channel->setVolume(volumeOf("music"));
        }
    });
}

void GameSound::stopBackgroundMusic() {
    Net::guard("GameSound.stopBackgroundMusic", [] {
        // Moving the channel out leaves the member null, so a second stop cannot overwrite the
        // saved position.
        if (const auto channel = std::move(i().backgroundMusicChannel)) {
            i().backgroundMusicLastPosition = channel->positionMs();
            channel->stop();
        }
    });
}

void GameSound::startBackgroundMusic() {
    if (i().backgroundMusic) {
        Net::guard("GameSound.startBackgroundMusic",
                   [] { i().playMusicFrom(i().backgroundMusicLastPosition); });
    }
}

double GameSound::getVolume(int level) {
    // Levels 0, 1 and 2 give 0, 0.25 and 0.5; anything else, negative numbers included, is full
    // volume.
    return level >= 0 && level <= 2 ? 0.25 * level : 1;
}

void GameSound::playMusicFrom(double positionMs) {
    backgroundMusic = true;
    if (backgroundMusicChannel) {
        // Otherwise the old channel would go on sounding under the new one.
        backgroundMusicChannel->stop();
    }
    backgroundMusicChannel =
        Root::assets().playSound("red_salamander", {.startMs = positionMs,
                                                    .volume = volumeOf("music"),
                                                    .onEnd = Action(*this, &setBackgroundMusic)});
}

} // namespace game
