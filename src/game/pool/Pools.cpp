/*
 * Hides a pooled object and moves it past the right edge, by twice its own width or, for an image,
 * to two stage widths; clips also stop.
 */
#include "game/pool/Pools.h"

#include "game/TW.h"
#include "game/display/NiceText.h"

namespace game {

namespace {

void parkAt(DisplayObject& object, double x) {
    object.x = x;
    object.visible = false;
}

} // namespace

void park(GameImage& image) {
    parkAt(image, 2 * TW::STAGE_WIDTH);
}

void park(GameMovieClip& clip) {
    parkAt(clip, TW::STAGE_WIDTH + 2 * clip.width());
    clip.stop();
}

void park(NiceText& text) {
    parkAt(text, TW::STAGE_WIDTH + 2 * text.width());
}

} // namespace game
