/*
 * Lets the monkey play a few fixed seeds in every run, and any seeds for any time when the
 * environment asks for it. The other half tests the watch itself, because a monkey without faults
 * proves little if the watch is blind. One fault at a time is planted in a good game and must be
 * named in the report, and an ordinary catch must raise none.
 */
#include "Monkey.h"

#include "base/Error.h"
#include "game/display/NiceText.h"
#include "game/display/hud/HudTop.h"
#include "game/model/Wrangle.h"
#include "game/util/GameImage.h"
#include "game/util/Net.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>

namespace game::testing {
namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr double INFINITE = std::numeric_limits<double>::infinity();

/// Plays one seed on a phone of its own and says how it went.
void playSeed(std::uint64_t seed, double minutes) {
    // The seed also picks the phone, and so the layout and the phone's services.
    static constexpr platform::PixelSize SCREENS[] = {
        {480, 800}, {1080, 1920}, {720, 1600}, {1536, 2048}, {320, 480}};
    static constexpr platform::SystemKind KINDS[] = {
        platform::SystemKind::Desktop, platform::SystemKind::Android, platform::SystemKind::Ios};
    // Three kinds and five screens have no common factor, so any 15 seeds in a row meet every
    // pair. Seed 4 gets index 1 of the kinds, Android, and index 4 of the screens, 320 by 480.
    GameDriver run({.kind = KINDS[seed % std::size(KINDS)],
                    .screen = SCREENS[seed % std::size(SCREENS)],
                    .seed = seed});
    Monkey monkey(run, seed);
    if (const char* folder = std::getenv("TIDEWELL_MONKEY_PICTURES")) {
        monkey.picturesIn(folder);
    }
    // This is real time, to show how long a seed takes, while the minutes of play are the game's
    // own.
    const auto began = std::chrono::steady_clock::now();
    const std::optional<std::string> problem = monkey.play(minutes);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("seed %llu: %d steps, %.1f minutes in front, level %d, %d prestiges, %d restarts, "
                "%.0f s\n",
                static_cast<unsigned long long>(seed), monkey.steps(), monkey.minutesPlayed(),
                monkey.mostLevel(), monkey.prestiges(), monkey.restarts(), seconds);
    std::string screens;
    for (const std::string& screen : monkey.screens()) {
        screens += (screens.empty() ? "" : ", ") + screen;
    }
    std::printf("  %d deckhands at most; seen: %s\n", monkey.mostDeckhands(), screens.c_str());
    // Flushed so that the lines are out even if a later seed brings the process down.
    std::fflush(stdout);
    if (problem) {
        // Does not stop the test, so the seeds after this one are still played.
        ADD_FAILURE() << *problem << "\nreplay with TIDEWELL_MONKEY_SEEDS=" << seed
                      << " TIDEWELL_MONKEY_MINUTES=" << minutes;
    }
}

class MonkeyTest : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(MonkeyTest, PlaysWithoutFault) {
    // Six minutes of the game in front, not of the test's running time.
    playSeed(GetParam(), 6);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, ::testing::Values(1, 2, 3, 4));

/// "3", "1-20" or "4,9,12-14".
std::vector<std::uint64_t> seedsFrom(const std::string& text) {
    std::vector<std::uint64_t> seeds;
    std::size_t at = 0;
    while (at < text.size()) {
        // The last item has no comma after it, so find() gives npos and the minimum cuts it to the
        // end of the text. In "4,9,12-14" the third item starts at 4 and ends at 9, which gives
        // "12-14" and the seeds 12, 13 and 14.
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const std::string item = text.substr(at, comma - at);
        const std::size_t dash = item.find('-');
        // Without a dash the whole item is the number. An item that does not start with one, such
        // as the empty one in "1,,2", makes stoull throw and the test fail.
        const std::uint64_t first = std::stoull(item.substr(0, dash));
        const std::uint64_t last =
            dash == std::string::npos ? first : std::stoull(item.substr(dash + 1));
        // A range written backwards, such as 5-3, adds no seeds.
        for (std::uint64_t seed = first; seed <= last; ++seed) {
            seeds.push_back(seed);
        }
        at = comma + 1;
    }
    return seeds;
}

// The long form: TIDEWELL_MONKEY_SEEDS=1-20 TIDEWELL_MONKEY_MINUTES=10.
TEST(MonkeyLongTest, PlaysTheSeedsOfTheEnvironment) {
    const char* seeds = std::getenv("TIDEWELL_MONKEY_SEEDS");
    if (seeds == nullptr) {
        GTEST_SKIP() << "set TIDEWELL_MONKEY_SEEDS, and TIDEWELL_MONKEY_MINUTES for each";
    }
    const char* minutes = std::getenv("TIDEWELL_MONKEY_MINUTES");
    // The minutes hold for each seed, not for all together.
    const double each = minutes != nullptr ? std::stod(minutes) : 10;
    for (const std::uint64_t seed : seedsFrom(seeds)) {
        playSeed(seed, each);
    }
}

/// A game in play with a target ready on the line, and the watch over it.
class WatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        run.start();
        ASSERT_TRUE(run.advanceUntil([&] { return run.game().wrangle->ready; }, 2));
        // The watch must be content before a test begins, so that whatever it finds later comes
        // from the test.
        ASSERT_EQ(watch.look(), std::nullopt);
    }

    GameDriver run;
    // Declared after the driver, which it is built on, so it is made later and destroyed earlier.
    Watch watch{run};
};

// The fault also becomes the test's name, and seen is a piece of text that the watch's report must
// contain.
struct Planted {
    const char* fault;
    std::function<void(GameDriver&, Watch&)> plant;
    const char* seen;
};

// GoogleTest finds this by its name and prints the fault instead of the raw bytes of the struct.
void PrintTo(const Planted& planted, std::ostream* out) {
    *out << planted.fault;
}

// WatchTest already brings the Test base, so only the interface for parameters is added.
// TestWithParam would bring a second one.
class WatchCatchesTest : public WatchTest, public ::testing::WithParamInterface<Planted> {};

TEST_P(WatchCatchesTest, AFaultPlantedInTheGame) {
    // No frame runs between the planting and the look, so the game cannot put its own value back
    // first.
    GetParam().plant(run, watch);
    const std::optional<std::string> found = watch.look();
    // Must stop the test when nothing was found, as the next line reads the report.
    ASSERT_TRUE(found) << GetParam().fault;
    EXPECT_NE(found->find(GetParam().seen), std::string::npos) << *found;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, WatchCatchesTest,
    ::testing::Values(
        Planted{"a balance",
                [](GameDriver& run, Watch&) { run.player().gold_balance = NOT_A_NUMBER; },
                "player.gold_balance is nan"},
        Planted{"a deckhand's level",
                [](GameDriver& run, Watch&) {
                    // Puts a whole new record in the deckhand's place, with nothing but an id and
                    // an endless level.
                    run.player().data["Hero"]["pip_he"] =
                        GameObject({{"id", "pip_he"}, {"level", INFINITE}});
                },
                "pip_he.level is inf"},
        Planted{"the target's health",
                [](GameDriver& run, Watch&) { run.game().wrangle->hp = NOT_A_NUMBER; },
                "hp is nan"},
        Planted{"a scale on the stage",
                [](GameDriver&, Watch&) { HudTop::i()._levelText->scaleY = INFINITE; },
                "NiceText has scaleY inf"},
        Planted{"a text", [](GameDriver&, Watch&) { HudTop::i()._levelText->setText("Lv. nan"); },
                "shows \"Lv. nan\""},
        Planted{
            "an error report",
            [](GameDriver&, Watch&) { Net::report("Somewhere::deep", base::Error("it broke")); },
            "reported an error: it broke"},
        Planted{"an empty line",
                [](GameDriver& run, Watch&) { run.game().wrangle->removeFromParent(); },
                "the line holds 0 objects"},
        Planted{"a target that never gets ready",
                [](GameDriver& run, Watch& watch) {
                    run.game().wrangle->ready = false;
                    // Time passes for the watch alone. With real frames the game could make the
                    // target ready again.
                    for (int frame = 0; frame < 150; ++frame) {
                        watch.played(sim::Driver::FRAME_SECONDS);
                    }
                },
                "could not be hit"},
        Planted{"a cover over the target",
                [](GameDriver& run, Watch&) {
                    const auto cover = run.game().add<GameImage>("clear");
                    cover->cover({0, 0, TW::STAGE_WIDTH, static_cast<double>(TW::STAGE_HEIGHT)});
                    // Makes the cover take the touches meant for the target beneath it, which is
                    // the fault here.
                    cover->touchable = true;
                },
                "lands on"}),
    [](const auto& info) {
        std::string name = info.param.fault;
        // Names of tests may hold only letters, digits and underscores, so "a deckhand's level"
        // becomes adeckhandslevel. Two faults must not end up with the same name.
        std::erase_if(name, [](char letter) { return std::isalnum(letter) == 0; });
        return name;
    });

TEST_F(WatchTest, ACatchAndTheNextTargetsDropInAreNoFault) {
    Player& player = run.player();
    // Raised so far that the single tap below is enough for a catch.
    player.tap().fields["level"] = 500;
    player.dmgTotal(true);
    const double caught = player.fish_caught_total;
    run.tapTarget();
    ASSERT_EQ(player.fish_caught_total, caught + 1);
    bool lineWasEmpty = false;
    for (int frame = 0; frame < 120; ++frame) {
        run.frame();
        // The watch gets the time of each frame, as it does from the monkey, so a gap between
        // targets that lasted too long would show.
        watch.played(sim::Driver::FRAME_SECONDS);
        ASSERT_EQ(watch.look(), std::nullopt) << "frame " << frame;
        // Remembers whether the line was ever without a target. Otherwise the test could pass
        // without having met the gap that it is about.
        lineWasEmpty = lineWasEmpty || !watch.targetSpot();
    }
    EXPECT_TRUE(lineWasEmpty);
    EXPECT_TRUE(run.game().wrangle->alive && run.game().wrangle->ready);
}

} // namespace
} // namespace game::testing
