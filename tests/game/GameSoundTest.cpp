/*
 * Runs a whole game against a simulated audio device and judges music and effects by the channels
 * that device has recorded. Tests change a volume setting, or send the game away and bring it
 * back, and then look up the channels by the bare name of their file. The record holds what the
 * game itself has played as well, so the tests that count effects clear it first.
 */
#include "game/util/GameSound.h"

#include "GameDriver.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

/// Where the sound of that name is played from.
std::string soundFile(const sim::SimAudio& audio, std::string_view name) {
    // There is one file of each name in the audio folder.
    for (const auto& channel : audio.played) {
        // The stem drops the folder and the extension, and the whole name must match.
        if (std::filesystem::path(channel->path).stem() == name) {
            return channel->path;
        }
    }
    // With nothing played under that name, timesPlayed turns the empty path into 0, and music is
    // expected to give null.
    return "";
}

class GameSoundTest : public ::testing::Test {
protected:
    GameSoundTest() { run.start(); }

    sim::SimChannel* music() const {
        return run.audio.last(soundFile(run.audio, "red_salamander"));
    }
    int timesPlayed(std::string_view name) const {
        const std::string file = soundFile(run.audio, name);
        return file.empty() ? 0 : run.audio.count(file);
    }

    GameDriver run;
};

TEST_F(GameSoundTest, TheMusicLoopsAndResumesWhereItWasLeft) {
    sim::SimChannel* first = music();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_DOUBLE_EQ(first->startVolume, 0.25);
    EXPECT_EQ(first->startMs, 0);

    run.advance(30);
    run.deactivate();
    EXPECT_FALSE(first->isPlaying());
    // Read after the stop, so the 60 seconds away must not shift the place where the music
    // resumes.
    const double leftAt = first->positionMs();
    run.advance(60);
    run.activate();
    sim::SimChannel* resumed = music();
    // Resuming opens a new channel, so the old pointer cannot be used to check it.
    ASSERT_NE(resumed, first);
    EXPECT_TRUE(resumed->isPlaying());
    EXPECT_DOUBLE_EQ(resumed->startMs, leftAt);

    // A track that ends by itself is followed on the next frame by one from the beginning, not
    // from leftAt.
    resumed->finish();
    run.frame();
    sim::SimChannel* next = music();
    ASSERT_NE(next, resumed);
    EXPECT_EQ(next->startMs, 0);
    EXPECT_TRUE(next->isPlaying());
}

TEST_F(GameSoundTest, EffectsAreDroppedWhenOffOrWhileAway) {
    run.audio.played.clear();
    GameSound::sfx("click");
    EXPECT_EQ(timesPlayed("click"), 1);
    EXPECT_DOUBLE_EQ(run.audio.last(soundFile(run.audio, "click"))->startVolume, 0.25);

    GameSound::sfx("click", 0.5);
    GameSound::sfx("click", 0.5);
    // 0.6 s outlasts both delays of 0.5 s: one click at once and two delayed make 3.
    run.advance(0.6);
    EXPECT_EQ(timesPlayed("click"), 3) << "delayed effects do not cancel each other";

    run.deactivate();
    GameSound::sfx("click");
    GameSound::sfx("click", 0.5);
    run.activate();
    // One second outlasts the delay, so an effect that was merely held back while away would show
    // up here as a fourth click.
    run.advance(1);
    EXPECT_EQ(timesPlayed("click"), 3);

    run.player().settings["sfx"] = 0;
    GameSound::sfx("click");
    GameSound::sfx("click", 0.5);
    run.advance(1);
    EXPECT_EQ(timesPlayed("click"), 3);

    run.player().settings["sfx"] = 3;
    GameSound::sfx("no such sound");
    GameSound::sfx("click");
    EXPECT_DOUBLE_EQ(run.audio.played.back()->startVolume, 1);
}

TEST_F(GameSoundTest, ATapSwooshes) {
    run.advance(1);
    run.audio.played.clear();
    for (int tap = 0; tap < 30; ++tap) {
        run.tapTarget();
    }
    std::set<std::string> swooshes;
    for (const auto& channel : run.audio.played) {
        const std::string name = std::filesystem::path(channel->path).stem();
        if (name.starts_with("swoosh")) {
            swooshes.insert(name);
        }
    }
    // Asking for four of the six names leaves room for an uneven choice.
    EXPECT_GE(swooshes.size(), 4U);
    for (const std::string& name : swooshes) {
        // Six letters and one digit: "swoosh3" passes, "swoosh10" does not. The length is tested
        // first, so name[6] is there to read.
        EXPECT_TRUE(name.size() == 7 && name[6] >= '1' && name[6] <= '6') << name;
    }
}

TEST_F(GameSoundTest, MusicThatWasOffStartsAtItsFirstLevelAndGoesSilentAtZero) {
    run.player().settings["music"] = 0;
    // Saved before the restart, so that the new run begins with the music already off.
    ASSERT_TRUE(run.player().saveUser(true));
    run.restart();
    run.waitForGame();
    run.audio.played.clear();
    run.advance(1);
    EXPECT_EQ(music(), nullptr);

    run.player().settings["music"] = 1;
    GameSound::adjustBackgroundMusicVolume();
    sim::SimChannel* track = music();
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->startMs, 0);
    EXPECT_DOUBLE_EQ(track->startVolume, 0.25);

    run.player().settings["music"] = 0;
    GameSound::adjustBackgroundMusicVolume();
    // Level 0 silences the channel but keeps it running, so level 2 carries on with the same
    // channel at 0.5.
    EXPECT_TRUE(track->isPlaying());
    EXPECT_EQ(track->volume, 0);
    run.player().settings["music"] = 2;
    GameSound::adjustBackgroundMusicVolume();
    EXPECT_EQ(music(), track);
    EXPECT_DOUBLE_EQ(track->volume, 0.5);
}

} // namespace
} // namespace game::testing
