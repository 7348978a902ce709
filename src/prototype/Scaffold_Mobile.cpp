/*
 * Starts the prototype and carries it from preloader to first scene. The constructor puts a
 * picture and a bar on the overlay and queues the assets; progress reports move the bar, and the
 * last one starts the root and schedules the preloader's removal. The static helpers read the
 * current engine, so they need one to exist.
 */
#include "prototype/Scaffold_Mobile.h"

#include "base/Error.h"
#include "base/Numbers.h"
#include "engine/ui/StatsDisplay.h"
#include "platform/Clock.h"
#include "platform/System.h"
#include "prototype/Constants.h"

#include <fmt/core.h>

namespace prototype {

namespace {

constexpr int BAR_WIDTH = 175;
constexpr int BAR_HEIGHT = 20;
constexpr double PRELOADER_LINGER_SECONDS = 0.15;

std::string scaledFolder(std::string_view name) {
    // At a factor of 2, "textures" becomes "textures/2x".
    return fmt::format("{}/{}x", name, Scaffold_Mobile::scaleFactor());
}

} // namespace

Scaffold_Mobile::Scaffold_Mobile(const platform::Platform& platform)
    : Engine(platform), chance(platform.clock.randomSeed()), rootSprite(stage().add<Root>()) {
    setStageSize(Constants::STAGE_WIDTH, Constants::STAGE_HEIGHT);
    stage().add<engine::StatsDisplay>();
    start();
    initElements();
    loadAssets();
}

double Scaffold_Mobile::scaleReal() {
    return static_cast<double>(current().platform().window.screenSize().width) /
           Constants::STAGE_WIDTH;
}

int Scaffold_Mobile::scaleFactor() {
    // A screen 960 pixels wide has a scale of 2 and gets the larger set; one of 720 has 1.5 and
    // gets the smaller.
    return scaleReal() >= 2 ? 2 : 1;
}

double Scaffold_Mobile::random() {
    return dynamic_cast<Scaffold_Mobile&>(current()).chance.next();
}

int Scaffold_Mobile::randomIntBetween(int min, int max) {
    // From -10 to 10, a draw of 0.5 gives 0, and one of 0.99 gives 9.8, which rounds to 10.
    return static_cast<int>(base::roundHalfUp(min + random() * (max - min)));
}

// A desktop window keeps running in the background.
void Scaffold_Mobile::activated() {
    if (platform().system.kind() != platform::SystemKind::Desktop) {
        start();
    }
}

void Scaffold_Mobile::deactivated() {
    if (platform().system.kind() != platform::SystemKind::Desktop) {
        stop();
    }
}

void Scaffold_Mobile::initElements() {
    mBackground = overlay().add<engine::Image>();
    try {
        // At its own pixels, which fill the stage's width only on a screen of the assets' scale.
        mBackground->texture = engine::loadTexture(
            platform().files, scaledFolder("textures") + "/shipwreck_le.png", 1);
        mBackground->setScale(1 / scaleReal());
    } catch (const base::Error& error) {
        fmt::print(stderr, "The preloader has no background: {}\n", error.what());
    }

    mProgressBar = overlay().add<ProgressBar>(BAR_WIDTH, BAR_HEIGHT);
    mProgressBar->moveTo((Constants::STAGE_WIDTH - BAR_WIDTH) / 2.0, Constants::STAGE_HEIGHT * 0.7);
}

void Scaffold_Mobile::loadAssets() {
    assets = std::make_shared<engine::AssetManager>(platform(), scaleFactor());
    assets->enqueue("audio");
    assets->enqueue(scaledFolder("fonts"));
    assets->enqueue(scaledFolder("textures"));
    assets->loadQueue({*this, &Scaffold_Mobile::onProgress});
}

void Scaffold_Mobile::onProgress(double ratio) {
    mProgressBar->setRatio(ratio);
    // The comparison is exact: the handover waits for a report of precisely 1.
    if (ratio == 1) {
        rootSprite->start(assets);
        // The first scene is built beneath the preloader, which stays on the overlay a moment
        // longer.
        tweenTicker().delay(PRELOADER_LINGER_SECONDS, {*this, &Scaffold_Mobile::removeElements});
    }
}

void Scaffold_Mobile::removeElements() {
    // Clears the whole overlay, not just the two preloader elements. The resets then drop the
    // references held here, which would keep both alive.
    overlay().removeChildren();
    mBackground.reset();
    mProgressBar.reset();
}

} // namespace prototype
