/*
 * Builds clips from textures found by prefix and gives one-shot clips a waiting state: standBy
 * puts them on the frame clock, then show and hide switch them by their alpha.
 */
#include "game/util/GameMovieClip.h"

#include "game/Root.h"
#include "game/util/TWUtilsMotion.h"

namespace game {

namespace {

engine::TextureList framesOf(std::string_view prefix, bool lastFrameFirst) {
    engine::TextureList frames = Root::assets().getTextures(prefix);
    if (lastFrameFirst && !frames.empty()) {
        // Frames 1, 2, 3, 4 become 4, 1, 2, 3; an empty list has no last frame to move.
        std::rotate(frames.begin(), frames.end() - 1, frames.end());
    }
    return frames;
}

} // namespace

GameMovieClip::GameMovieClip(std::string_view prefix, double fps, bool lastFrameFirst)
    : MovieClip(framesOf(prefix, lastFrameFirst), fps) {
    touchable = false;
}

void GameMovieClip::centerScale() {
    TWUtils::centerScale(*this);
}

void GameMovieClip::standBy() {
    loop = false;
    hide();
    frameClock().add(*this);
}

void GameMovieClip::show() {
    stop();
    play();
    alpha = 1;
}

void GameMovieClip::hide() {
    stop();
    alpha = 0;
}

} // namespace game
