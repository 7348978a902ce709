/*
 * Builds a scene of two independent animations. The bird drifts through an endless chain of random
 * tweens until a touch breaks the chain and bubbles the end of the game. The fish swims on the
 * spot, and a touch squashes it and lets it spring back in a second tween.
 */
#include "prototype/Game.h"

#include "base/Numbers.h"
#include "prototype/Constants.h"
#include "prototype/Scaffold_Mobile.h"

namespace prototype {

namespace {

constexpr double SQUASH_SECONDS = 0.1;
constexpr int SCORE = 100;

} // namespace

Game::Game() {
    const auto& assets = Root::assets();

    mBird = add<engine::Image>(assets.getTexture("rocket"));
    mBird->centerPivot();
    mBird->moveTo(Constants::STAGE_WIDTH / 2.0, Constants::STAGE_HEIGHT / 2.0);
    mBird->touched.listen({*this, &Game::onBirdTouched});
    moveBird();

    mBird2 = add<engine::Image>(assets.getTexture("crossbone_fi/scared_0000"));
    mBird2->moveTo(50, 0);

    fish = add<engine::MovieClip>(assets.getTextures("crossbone_fi/swimming_"), 24);
    fish->moveTo(50, 150);
    fish->touched.listen({*this, &Game::onFishTouched});
    // With the pivot in the middle the fish shrinks and tilts in place, not about its corner.
    fish->pivotX = base::roundHalfUp(fish->width() / 2);
    fish->pivotY = base::roundHalfUp(fish->height() / 2);
    engine::frameClock().add(*fish);
}

void Game::moveBird() {
    const auto random = Scaffold_Mobile::random;
    // The scale lies between 0.2 and 1, the duration between half a second and a second, and the
    // rotation within 90 degrees either way.
    const double scale = random() * 0.8 + 0.2;
    const double seconds = random() * 0.5 + 0.5;
    engine::frameClock().tween(*mBird, seconds,
                               {.x = random() * Constants::STAGE_WIDTH,
                                .y = random() * Constants::STAGE_HEIGHT,
                                .scale = scale,
                                .rotation = random() * 180 - 90,
                                .ease = engine::Ease::cubicInOut(),
                                .onComplete = {*this, &Game::moveBird}});
}

void Game::onBirdTouched(engine::TouchEvent& event) {
    if (event.began() != nullptr) {
        Root::assets().playSound("click");
        // Completion is what starts the next flight, so cancelling the current one ends the
        // drifting for good.
        engine::frameClock().cancelTweens(*mBird);
        bubble(GAME_OVER, SCORE);
    }
}

void Game::onFishTouched(engine::TouchEvent& event) {
    if (event.began() == nullptr) {
        return;
    }
    Root::assets().playSound("click");
    // Kept from the first touch alone. Reading it again in the middle of a squash, at 0.9 say,
    // would make 0.72 the next target and let the fish shrink from touch to touch.
    if (!fish_scale_orig) {
        fish_scale_orig = fish->scaleX;
    }
    // A squash in its last frame would still complete, and its way back would undo this one.
    engine::tweens().cancelTweens(*fish);
    engine::tweens().tween(*fish, SQUASH_SECONDS,
                           {.scale = 0.8 * *fish_scale_orig,
                            .rotation = Scaffold_Mobile::randomIntBetween(-10, 10),
                            .onComplete = {*this, &Game::fishTweenComplete}});
}

void Game::fishTweenComplete() {
    // Runs as long as the squash did, so the whole movement takes 0.2 seconds.
    engine::tweens().tween(*fish, SQUASH_SECONDS, {.scale = *fish_scale_orig, .rotation = 0});
}

} // namespace prototype
