/*
 * Runs the whole prototype application on a simulated device: the tests launch it, let time pass,
 * touch the screen, and then look at the active scene, the pixels drawn and the sounds played.
 * Most go through startGame, which leads from the launch past the menu into the game.
 */
#include "prototype/Game.h"
#include "prototype/Menu.h"
#include "prototype/Scaffold_Mobile.h"
#include "support/Driver.h"

#include <gtest/gtest.h>

#include <tuple>

namespace prototype {
namespace {

struct Prototype : sim::Driver {
    explicit Prototype(const sim::Device& device = {})
        : Driver(sim::make<Scaffold_Mobile>(), device) {}

    Scaffold_Mobile& app() const { return application<Scaffold_Mobile>(); }

    template <class Scene>
    Scene* scene() const {
        // Null when another kind of scene is active, which is how the tests ask what is on the
        // screen.
        return dynamic_cast<Scene*>(app().root().activeScene());
    }

    Game& startGame() {
        launch();
        // Time enough for the preloader to give way to the menu, where the tap then opens the
        // game. If it has not opened, the cast to a reference throws and the test ends there.
        advance(0.5);
        tap(240, 620);
        return dynamic_cast<Game&>(*app().root().activeScene());
    }
};

TEST(PrototypeTest, ThePreloaderShowsItsBackgroundAtItsOwnPixelsAndGivesWayToTheMenu) {
    // The picture is 480 pixels wide in the 1x assets and 960 in the 2x ones.
    for (const auto& [width, scaleFactor, shown] :
         {std::tuple{480, 1, 480}, {720, 1, 480}, {960, 2, 960}}) {
        Prototype run({.screen = {width, width * 5 / 3}});
        run.launch();
        EXPECT_EQ(Scaffold_Mobile::scaleFactor(), scaleFactor);
        // On a screen 720 wide with the 1x assets, the picture ends at 480: column 479 is drawn
        // and column 481 is blank. Stretching it to the screen would fill both.
        EXPECT_NE(run.pixel(shown - 1, width), 0U);
        if (shown < width) {
            EXPECT_EQ(run.pixel(shown + 1, width), 0U);
        }

        ASSERT_TRUE(run.advanceUntil([&] { return run.scene<Menu>() != nullptr; }, 0.05));
        run.advance(0.1);
        EXPECT_EQ(run.app().overlay().children().size(), 2U);
        run.advance(0.1);
        EXPECT_TRUE(run.app().overlay().children().empty());
        EXPECT_NE(run.pixel(width - 1, width), 0U);
    }
}

TEST(PrototypeTest, TheFishSquashesAndAlwaysReturnsToItsFirstScale) {
    Prototype run;
    const auto fish = run.startGame().fish;
    ASSERT_GT(fish->frameCount(), 1);
    run.tap(50, 150);
    run.advance(0.05);
    EXPECT_LT(fish->scaleX, 0.9);
    // This tap comes while the first squash is still running. If the second took the squashed
    // scale as its start, the fish would not come back to exactly 1.
    run.tap(50, 150);
    run.advance(5.0 / 60);
    EXPECT_NEAR(fish->scaleY, 0.8, 1e-9);
    EXPECT_LE(std::abs(fish->rotation), 10);
    run.advance(0.15);
    EXPECT_EQ(fish->scaleX, 1);
    EXPECT_EQ(fish->rotation, 0);
    EXPECT_EQ(run.audio.count("audio/click.wav"), 2);
}

TEST(PrototypeTest, TouchingTheDriftingSpriteEndsTheSceneAndAllItsMotion) {
    Prototype run;
    // A weak pointer, so that the test does not itself keep the sprite alive and "expired" can
    // tell whether the scene let go of it.
    const std::weak_ptr<engine::Image> bird = run.startGame().mBird;
    for (int i = 0; i < 5; ++i) {
        const double before = bird.lock()->x;
        run.advance(1);
        EXPECT_NE(bird.lock()->x, before);
    }
    ASSERT_TRUE(run.advanceUntil([&] { return bird.lock()->y > 300; }));
    run.touchDown(bird.lock()->x, bird.lock()->y);
    // A frame in which no time passes handles the touch before the sprite can drift away from it.
    run.frame(0);

    EXPECT_NE(run.scene<Menu>(), nullptr);
    EXPECT_TRUE(bird.expired());
    EXPECT_EQ(run.app().frameClock().size(), 0U);
    EXPECT_EQ(run.audio.count("audio/click.wav"), 1);
    // The finger lifts only when the menu is already there, and the menu must still take the next
    // tap as usual.
    run.touchUp(0, 0);
    run.tap(240, 620);
    EXPECT_NE(run.scene<Game>(), nullptr);
}

TEST(PrototypeTest, OnlyOnAPhoneDoesDeactivationStopIt) {
    for (const auto kind : {platform::SystemKind::Desktop, platform::SystemKind::Android}) {
        Prototype run({.kind = kind});
        run.launch();
        run.deactivate();
        EXPECT_EQ(run.app().isRunning(), kind == platform::SystemKind::Desktop);
        run.activate();
        EXPECT_TRUE(run.app().isRunning());
    }
}

TEST(PrototypeTest, ItStartsWithoutItsBackground) {
    Prototype run;
    run.files.remove("textures/1x/shipwreck_le.png");
    run.startGame();
    EXPECT_TRUE(run.draw());
}

} // namespace
} // namespace prototype
