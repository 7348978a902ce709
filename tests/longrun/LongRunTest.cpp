#include "GameDriver.h"
#include "MarketTouches.h"
#include "WranglePlay.h"
#include "game/display/AlertPaper.h"
#include "game/display/Mana.h"
#include "game/display/MarketItemHeroDetail.h"
#include "game/display/PrestigeDetail.h"
#include "game/display/hud/HudAchievements.h"
#include "game/display/hud/HudSettings.h"
#include "game/display/hud/HudSkill.h"
#include "game/display/hud/HudStats.h"
#include "game/display/hud/HudTop.h"
#include "game/model/Level.h"
#include "game/model/Skill.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TIDEWELL_HEAP_FROM_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TIDEWELL_HEAP_FROM_SANITIZER 1
#endif

#ifdef TIDEWELL_HEAP_FROM_SANITIZER
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// The sanitizer's runtime has it, though GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif
#else
#include <malloc.h>
#endif

namespace game::testing {
namespace {

/// Bytes taken from the heap and not given back, by the whole process.
std::size_t heapInUse() {
#ifdef TIDEWELL_HEAP_FROM_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

/// How long the game is played, and how often the player starts over in that time. The short
/// form runs with the other tests; TIDEWELL_LONG_RUN=1 asks for the whole of it.
struct Plan {
    double hours = 1;
    int prestiges = 5;

    static Plan chosen() {
        const char* wanted = std::getenv("TIDEWELL_LONG_RUN");
        if (wanted != nullptr && !std::string_view(wanted).empty() &&
            std::string_view(wanted) != "0") {
            return {.hours = 24, .prestiges = 20};
        }
        return {};
    }
};

struct Snapshot {
    engine::Census census;
    std::size_t heap = 0;
    double hours = 0;
};

/// Within 5 % of the early figure, or one off a count so small that one is more.
bool near(double early, double late) {
    return std::abs(late - early) <= std::max(0.05 * early, 1.0);
}

/// A player who keeps the game open for a day: plays in bursts, lets the deckhands fish for long
/// stretches, puts the phone away, and starts over whenever the award is worth it.
class Voyage {
public:
    explicit Voyage(GameDriver& run) : run(run) {}

    /// A stretch of real frames.
    void play(double seconds) {
        for (long frames = std::lround(seconds / sim::Driver::FRAME_SECONDS); frames > 0;
             frames -= 60) {
            run.advance(static_cast<double>(std::min(frames, 60L)) * sim::Driver::FRAME_SECONDS);
            glance();
        }
    }

    /// A stretch in which nothing is touched. The frames are long, as on a phone that is busy
    /// elsewhere, and a picture is drawn now and then, so that the texture store sees the labels
    /// come and go.
    void idle(double seconds) {
        constexpr double STEP = 0.25;
        for (long frames = std::lround(seconds / STEP); frames > 0; frames -= 40) {
            for (long i = std::min(frames, 40L); i > 0; --i) {
                run.frame(STEP);
            }
            glance();
        }
    }

    /// The phone put away, and taken up again.
    void away(double seconds) {
        run.deactivate();
        run.clock.advance(seconds);
        run.activate();
        play(1);
        if (HudTop::i().passiveGoldIcon->touchable) {
            ASSERT_TRUE(
                run.advanceUntil([] { return HudTop::i().passiveGoldIcon->alpha > 0.5; }, 3));
            angler.tapOn(*HudTop::i().passiveGoldIcon);
            play(6);
        }
        closePopups();
    }

    /// Catches a few targets by tapping them, as many taps as that takes.
    void fish(int catches) {
        for (int caught = 0; caught < catches; ++caught) {
            angler.catchTarget(300);
            angler.waitForNext();
        }
    }

    /// Gold enough for what the player goes for next, as a long session would have brought.
    void earn(double gold) { market.giveGold(std::max(run.player().gold_balance, gold)); }

    /// Deckhands through the market: hires, levels in tens and hundreds, and their upgrades.
    void crew() {
        earn(1e60);
        market.open("Hero");
        for (const char* id : {"pip_he", "cook_he", "bosun_he", "navigator_he"}) {
            // A second purchase in a row brings out the buttons for ten and a hundred.
            market.buy(id);
            market.buy(id);
            play(0.2);
            for (int hundreds = 0; hundreds < 3; ++hundreds) {
                market.buy(id, 2);
                play(0.2);
            }
            market.buy(id, 1);
            play(0.2);
        }
        market.settle();
    }

    /// Every skill that the level allows, bought and used.
    void skills() {
        earn(1e60);
        market.open("Skill");
        for (const char* id : {"1_sk", "2_sk", "3_sk", "4_sk", "5_sk", "6_sk"}) {
            if (HudBottom::i().currentRow(id) != nullptr) {
                market.buy(id);
                play(0.2);
            }
        }
        market.toggleClosed();
        for (const auto& [id, button] : HudStats::i().hudSkills) {
            if (button->status == HudSkill::READY) {
                const Point middle = button->localToGlobal({30, 30});
                run.tapStage(middle.x, middle.y);
                play(0.3);
            }
        }
    }

    /// The specials that pearls buy: a rain of gold and the skills made ready again.
    void specials() {
        run.player().pearl_balance = std::max(run.player().pearl_balance, 500);
        market.open("Special");
        market.buy("rain_sp");
        play(0.5);
        market.buy("skill_sp");
        play(0.5);
        market.toggleClosed();
        play(8);
    }

    /// Looks into every tab, a deckhand's details, the settings and the achievements.
    void browse() {
        for (const auto& section : HudBottom::sections) {
            market.open(section.name);
            play(0.3);
        }
        market.open("Hero");
        market.openDetail("pip_he");
        play(0.7);
        closePopups();
        market.toggleClosed();
        angler.tapOn(*HudTop::i().settingsIcon);
        play(0.7);
        closePopups();
        angler.tapOn(*HudTop::i().achievementsIcon);
        play(0.7);
        closePopups();
    }

    /// Through the settings and the language picker.
    void speak(const std::string& language) {
        angler.tapOn(*HudTop::i().settingsIcon);
        play(0.7);
        angler.tapOn(*HudSettings::i().i18n_img);
        play(0.7);
        const auto picker = run.game().vars.ap;
        ASSERT_TRUE(picker);
        const GameObject* wanted = Game::getAsset(language + "_la");
        ASSERT_NE(wanted, nullptr);
        for (const auto& button : picker->sub_container->childrenOf<Btn>()) {
            if (button->text->getText().ends_with(wanted->name)) {
                angler.tapOn(*button->btn);
                break;
            }
        }
        play(0.7);
        ASSERT_EQ(run.game().lang, language);
        closePopups();
    }

    /// A boss met at the end of the stage, fought with taps; one that is too strong is left.
    void boss() {
        run.player().level_count = Level::fishPerLevel() - 1;
        fish(1);
        if (run.game().wrangle->isBoss()) {
            angler.catchTarget(600);
            if (run.game().wrangle->alive && Angler::showing(*run.game()._fightLeaveButton)) {
                angler.tapOn(*run.game()._fightLeaveButton);
            }
            angler.waitForNext();
        }
        play(2);
    }

    /// The prestige row and the four taps of its popup, then the new voyage until it has settled:
    /// the award landed, its toast gone, no popup and the market closed.
    void prestige() {
        const Game* old = &run.game();
        ASSERT_GT(Mana::getManaTotal(), 0);
        market.open("Skill");
        market.buy(Skill::PRESTIGE);
        play(0.6);
        const auto popups = run.game().alertLayer->childrenOf<PrestigeDetail>();
        ASSERT_EQ(popups.size(), 1U);
        const auto buttons = popups.front()->sub_container->childrenOf<Btn>();
        for (int tap = 0; tap < 4; ++tap) {
            market.tapCentre(*buttons.back());
            run.frame();
        }
        play(2.2);
        run.waitForGame();
        ASSERT_NE(&run.game(), old);
        play(15);
        closePopups();
        ASSERT_TRUE(run.advanceUntil([&] { return run.game().alertLayer->children().empty(); }, 30))
            << "a toast or a popup stays";
        ASSERT_TRUE(HudBottom::i()._is_down);
    }

    /// Closes what is open, the popups of a new day included.
    void closePopups() {
        for (int tries = 0; tries < 5; ++tries) {
            bool open = false;
            for (const auto& popup : run.game().alertLayer->childrenOf<AlertPaper>()) {
                if (popup->isOpen()) {
                    angler.tapOn(*popup->close_btn);
                    open = true;
                }
            }
            play(0.8);
            if (!open) {
                return;
            }
        }
    }

    /// What is alive now. The texture store keeps what was drawn in the last minute or so, so
    /// with `settled` the game is first drawn at every frame for a couple of minutes, after which
    /// the store holds what this screen needs alone.
    Snapshot take(bool settled) {
        if (settled) {
            // A window that is never presented keeps what it was asked to draw in memory, so
            // the picture is read back now and then, as presenting would.
            for (int frame = 0; frame < 8000; ++frame) {
                run.frame();
                run.draw();
                if (frame % 60 == 0) {
                    run.pixel(0, 0);
                }
            }
        }
        forgetWhatThePhoneNoted();
        run.draw();
        return {.census = game::census(), .heap = heapInUse(), .hours = elapsed() / 3600};
    }

    double elapsed() const { return (run.clock.nowMs() - sim::SimClock::START_MS) / 1000; }

private:
    /// Draws a picture now and then, and keeps the notes of the simulated phone short.
    void glance() {
        if (++glances % 8 == 0) {
            run.draw();
        }
        if (run.audio.played.size() > 200) {
            forgetWhatThePhoneNoted();
        }
    }

    void forgetWhatThePhoneNoted() {
        // A simulated sound plays until it is told that it has reached its end.
        for (const auto& channel : run.audio.played) {
            if (channel->isPlaying()) {
                channel->finish();
            }
        }
        run.audio.played = {};
        run.network.posts = {};
        run.network.probes = {};
    }

    GameDriver& run;
    Angler angler{run};
    MarketTouches market{run};
    int glances = 0;
};

std::string describe(const char* when, const Snapshot& snapshot) {
    const engine::Census& census = snapshot.census;
    return fmt::format("{:>5} at {:5.2f} h: {} display objects, {} tweens, {} delayed calls, {} "
                       "listeners, {} textures, {:.1f} MiB of heap",
                       when, snapshot.hours, census.displayObjects, census.tweens,
                       census.delayedCalls, census.listeners, census.textures,
                       static_cast<double>(snapshot.heap) / (1 << 20));
}

// A day of play with a prestige every so often ends with what it had early on: nothing piles up
// in the display, on the clocks, among the listeners, in the texture store or on the heap.
TEST(LongRunTest, ADayOfPlayEndsWithWhatItHadEarlyOn) {
    const Plan plan = Plan::chosen();
    const auto started = std::chrono::steady_clock::now();
    GameDriver run;
    run.start();
    Voyage voyage(run);
    const double cycle = plan.hours * 3600 / plan.prestiges;

    std::optional<Snapshot> early;
    std::optional<Snapshot> late;
    for (int prestige = 1; prestige <= plan.prestiges; ++prestige) {
        const double cycleEnd = prestige * cycle;
        voyage.fish(5);
        voyage.crew();
        voyage.fish(3);
        voyage.skills();
        voyage.browse();
        // The first switch also brings the fonts of every script into the font caches, as the
        // picker names each language in its own.
        const bool switchesLanguage = prestige == 1 || prestige == plan.prestiges / 2 + 1;
        if (switchesLanguage) {
            voyage.speak("de");
        }
        voyage.play(std::min(300.0, cycle / 10));
        voyage.idle(std::max(0.0, (cycleEnd - voyage.elapsed()) / 3));
        voyage.boss();
        voyage.specials();
        if (switchesLanguage) {
            voyage.speak("en");
        }
        voyage.away(std::max(0.0, (cycleEnd - voyage.elapsed()) / 2));
        voyage.crew();
        voyage.skills();
        voyage.idle(std::max(0.0, cycleEnd - voyage.elapsed() - 60));
        voyage.prestige();
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        // Measured after a whole voyage and its prestige, when the pools and caches are warm.
        const bool measured = prestige == 2 || prestige == plan.prestiges;
        const Snapshot now = voyage.take(measured);
        std::cout << describe(fmt::format("#{}", prestige).c_str(), now) << std::endl;
        (prestige == 2 ? early : late) = now;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::cout << describe("early", *early) << '\n'
              << describe("late", *late) << '\n'
              << fmt::format("{} prestiges in {:.1f} simulated hours took {:.0f} s\n",
                             run.player().prestige_total, late->hours, seconds);
    EXPECT_EQ(run.player().prestige_total, plan.prestiges);
    const engine::Census& before = early->census;
    const engine::Census& after = late->census;
    EXPECT_PRED2(near, before.displayObjects, after.displayObjects) << "display objects";
    EXPECT_PRED2(near, before.tweens, after.tweens) << "tweens";
    EXPECT_PRED2(near, before.delayedCalls, after.delayedCalls) << "delayed calls";
    EXPECT_PRED2(near, before.listeners, after.listeners) << "listeners";
    EXPECT_PRED2(near, before.textures, after.textures) << "textures";
    EXPECT_PRED2(near, early->heap, late->heap) << "heap";
}

} // namespace
} // namespace game::testing
