/*
 * Checks the frame around the game: how the stage fits the screen, the preloader, pausing and
 * coming back, the network probe, and the size of texts. Each test starts a simulated device, sets
 * its screen, clock or network, and reads the shared TW values, the events or the requests that
 * follow. The TW values are static and belong to the last game started, so games with different
 * screens are run one after another. Time away is simulated by moving the clock alone between a
 * deactivation and an activation.
 */
#include "GameDriver.h"
#include "game/display/NiceText.h"
#include "game/model/Wrangle.h"
#include "game/util/TWEvent.h"
#include "game/util/TWUtils.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game::testing {
namespace {

struct Layout {
    platform::PixelSize screen;
    double scaleReal;
    int scaleFactor;
    int STAGE_HEIGHT;
    double PIER_Y, PIER_HEIGHT, AVATAR_Y, WRANGLE_Y, HUD_BOTTOM_Y, HUD_STATS_Y;
};

// The stage is 480 wide, so the real scale is the short side over 480, as in 1080 / 480 = 2.25.
// The height follows from it: 1920 / 2.25 is 853 when rounded. The expected rows are fixed shares
// of that height, such as 0.6 for the bottom HUD: 512 of 853.
TEST(TWTest, TheRowsFollowTheScreensProportions) {
    const Layout screens[] = {
        {{1080, 1920}, 2.25, 2, 853, 154, 102, 128, 384, 512, 640},
        {{480, 800}, 1, 1, 800, 144, 96, 120, 360, 480, 600},
        {{320, 480}, 320.0 / 480, 1, 720, 130, 86, 108, 324, 432, 540},
        {{481, 800}, 481.0 / 480, 2, 798, 144, 96, 120, 359, 479, 599},
        {{1080, 2400}, 2.25, 2, 1067, 192, 128, 160, 480, 640, 800},
        // Wider than tall in the default orientation: it turns the stage, as a phone would.
        {{1920, 1080}, 2.25, 2, 853, 154, 102, 128, 384, 512, 640},
    };
    for (const Layout& expected : screens) {
        SCOPED_TRACE(::testing::Message()
                     << expected.screen.width << " x " << expected.screen.height);
        GameDriver run({.screen = expected.screen});
        run.start();
        EXPECT_DOUBLE_EQ(TW::scaleReal, expected.scaleReal);
        EXPECT_EQ(TW::scaleFactor, expected.scaleFactor);
        EXPECT_EQ(TW::STAGE_HEIGHT, expected.STAGE_HEIGHT);
        EXPECT_EQ(TW::PIER_Y, expected.PIER_Y);
        EXPECT_EQ(TW::PIER_HEIGHT, expected.PIER_HEIGHT);
        EXPECT_EQ(TW::AVATAR_Y, expected.AVATAR_Y);
        EXPECT_EQ(TW::WRANGLE_Y, expected.WRANGLE_Y);
        EXPECT_EQ(TW::HUD_BOTTOM_Y, expected.HUD_BOTTOM_Y);
        EXPECT_EQ(TW::HUD_STATS_Y, expected.HUD_STATS_Y);
        EXPECT_EQ(run.window.screen.width, std::min(expected.screen.width, expected.screen.height));
        // One logical pixel is as wide as it is high.
        const sim::Spot corner = run.toScreen(TW::STAGE_WIDTH, TW::STAGE_HEIGHT);
        EXPECT_NEAR(corner.x, run.window.screen.width, 1);
        EXPECT_NEAR(corner.y, run.window.screen.height, 1);
    }
}

TEST(TWTest, ThePreloaderShowsTheLogoAboveItsBarUntilTheGameIsBuilt) {
    GameDriver run;
    // Only launches, without waiting for the game, because the preloader is gone once the game is
    // built.
    run.launch();
    const auto& overlay = run.app().overlay();
    ASSERT_EQ(overlay.children().size(), 1U);
    // Refers into the overlay, so it must not be used after the wait below has emptied it.
    const auto& pieces = dynamic_cast<const Sprite&>(*overlay.children()[0]).children();
    ASSERT_EQ(pieces.size(), 2U);
    const DisplayObject& logo = *pieces[0];
    const DisplayObject& bar = *pieces[1];
    // Both pieces are centred on the 480 wide stage: (480 - 384) / 2 = 48 for the logo, and (480 -
    // 175) / 2 = 152.5, rounded to 153, for the bar.
    EXPECT_DOUBLE_EQ(logo.width(), 384);
    EXPECT_EQ(logo.x, 48);
    EXPECT_EQ(bar.x, 153);
    EXPECT_EQ(bar.width(), 175);
    EXPECT_EQ(bar.y, logo.y + logo.height() + 10);

    run.waitForGame();
    EXPECT_TRUE(overlay.children().empty());
}

/// Hears the "AwayFor" events of a run.
struct AwayListener : engine::Owner {
    AwayListener() {
        TWEvent::listen("AwayFor", {*this, [this](const TWEvent& event) {
                                        heard.push_back(event.data.get("secs").toNumber());
                                    }});
    }
    std::vector<double> heard;
};

TEST(TWTest, AComebackTellsHowLongTheGameWasAwayAndMovesTheBossCountdownOn) {
    GameDriver run;
    run.start();
    AwayListener listener;
    Wrangle& target = *run.game().wrangle;
    target.init_at = TWUtils::mtime() - 18'000;
    const int writes = run.storage.writeCount;

    run.deactivate();
    EXPECT_FALSE(TW::IS_ACTIVE);
    // A save is refused while the game is inactive, even when asked for directly.
    EXPECT_FALSE(run.player().saveUser(true));
    run.clock.advance(3600);
    run.activate();

    EXPECT_TRUE(TW::IS_ACTIVE);
    ASSERT_EQ(listener.heard.size(), 1U);
    EXPECT_DOUBLE_EQ(listener.heard[0], 3'600'000);
    // The fight had run for 18 seconds before the break and still has after it: its start moved on
    // by the whole hour, so the countdown loses no time.
    EXPECT_DOUBLE_EQ(*target.init_at, TWUtils::mtime() - 18'000);
    EXPECT_EQ(run.game().vars.activated_at, TWUtils::time());
    EXPECT_EQ(run.storage.writeCount, writes) << "a deactivation saves nothing";
}

TEST(TWTest, AGameStartedOfflineGoesOnlineAtTheNextNetworkChange) {
    GameDriver run;
    run.start();
    EXPECT_FALSE(run.game().online);
    // The start sends one probe by itself. Nothing serves it, so the game stays offline until the
    // network change sends the second.
    ASSERT_EQ(run.network.probes.size(), 1U);
    EXPECT_NE(run.network.probes[0].find("/api/api.php?what=check"), std::string::npos);

    run.network.serve([](const platform::HttpPost&) { return std::optional<std::string>("{}"); });
    run.changeNetwork(true);
    EXPECT_TRUE(run.advanceUntil([&] { return run.game().online; }, 1));
    EXPECT_EQ(run.network.probes.size(), 2U);

    run.changeNetwork(false);
    EXPECT_TRUE(run.advanceUntil([&] { return !run.game().online; }, 1));
}

TEST(TWTest, ALateAnswerOfAnEarlierProbeDoesNotOverruleTheNewest) {
    GameDriver run;
    run.start();
    run.network.serve([](const platform::HttpPost&) { return std::optional<std::string>("{}"); });

    // The network drops and comes back: the first probe's "unreachable" is slow to come.
    run.network.latencySeconds = 2;
    run.changeNetwork(false);
    run.network.latencySeconds = 0.1;
    run.changeNetwork(true);
    EXPECT_TRUE(run.advanceUntil([&] { return run.game().online; }, 1));
    // Outlasts the slow answer, which must be dropped because a newer probe has been sent since.
    run.advance(3);
    EXPECT_TRUE(run.game().online);
}

} // namespace
} // namespace game::testing

namespace game::testing {
namespace {

/// The texts that show, with the size that each is drawn at on the stage.
std::map<std::string, double> textSizes(const GameDriver& run) {
    std::map<std::string, double> sizes;
    const std::function<void(const DisplayObject&)> visit = [&](const DisplayObject& object) {
        if (!object.visible) {
            return;
        }
        if (const auto* text = dynamic_cast<const NiceText*>(&object)) {
            if (!text->getText().empty() && text->stageBounds().x < TW::STAGE_WIDTH) {
                sizes[text->getText()] = text->stageBounds().height;
            }
        }
        if (const auto* group = dynamic_cast<const Sprite*>(&object)) {
            for (const auto& child : group->children()) {
                visit(*child);
            }
        }
    };
    visit(run.game());
    return sizes;
}

TEST(TWTest, TextsAreTheSameSizeAtBothScales) {
    std::map<std::string, double> small;
    {
        // This driver lives in its own block, so the small game is gone before the large one sets
        // the scale anew. Only the copied sizes remain.
        GameDriver run({.screen = {480, 800}});
        run.start();
        run.advance(1);
        small = textSizes(run);
    }
    GameDriver run({.screen = {1080, 1920}});
    run.start();
    run.advance(1);
    const std::map<std::string, double> large = textSizes(run);
    // Keeps the loop from passing on a nearly empty screen.
    ASSERT_GT(small.size(), 5U);
    for (const auto& [text, height] : small) {
        ASSERT_TRUE(large.contains(text)) << text;
        // Allows 5 per cent plus one pixel of the stage for rounding: a text 20 high may differ by
        // 2.
        EXPECT_NEAR(large.at(text), height, 0.05 * height + 1) << text;
    }
}

TEST(TWTest, ARepeatedDeactivationOrActivationCountsTheTimeAwayOnce) {
    GameDriver run;
    run.start();
    AwayListener listener;
    Wrangle& target = *run.game().wrangle;
    target.init_at = TWUtils::mtime();
    const double fightStart = *target.init_at;

    // A video pauses the game, and then the platform does too; the platform brings it back twice.
    run.deactivate();
    run.clock.advance(60);
    // The second deactivation must not restart the count: the time away runs from the first one,
    // 60 + 60 = 120 seconds. The second activation must neither send another event nor move the
    // fight again.
    run.deactivate();
    run.clock.advance(60);
    run.activate();
    run.activate();

    ASSERT_EQ(listener.heard.size(), 1U);
    EXPECT_DOUBLE_EQ(listener.heard[0], 120'000);
    EXPECT_DOUBLE_EQ(*target.init_at, fightStart + 120'000);
}

TEST(TWTest, TheStartWaitsAQuarterOfASecondForTheProbeBeforeItGreetsTheServer) {
    // The probe's answer comes after the assets have loaded: soon, or too late to wait for.
    for (const auto& [latency, greeted] : {std::pair{0.2, true}, {1.0, false}}) {
        SCOPED_TRACE(latency);
        GameDriver run;
        run.network.serve(
            [](const platform::HttpPost&) { return std::optional<std::string>("{}"); });
        run.network.latencySeconds = latency;
        run.start();
        EXPECT_EQ(run.game().online, greeted) << "the game was built before the answer came";
        const auto onLoads = std::ranges::count_if(run.network.posts, [](const auto& post) {
            return post.url.find("what=onLoad&") != std::string::npos;
        });
        EXPECT_EQ(onLoads, greeted ? 1 : 0);
    }
}

} // namespace
} // namespace game::testing
