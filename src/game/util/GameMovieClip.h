#pragma once

#include "engine/display/MovieClip.h"
#include "game/Prelude.h"

namespace game {

/// A clip of the textures whose names start with a prefix. It takes no touches.
class GameMovieClip : public engine::MovieClip {
public:
    explicit GameMovieClip(std::string_view prefix, double fps = 12, bool lastFrameFirst = false);

    /// Moves the pivot to the centre, once, leaving the picture where it is.
    void centerScale();

    /// Makes it a clip that waits unseen, on the frame clock, to be played once at a time.
    void standBy();
    /// Shows and plays it from its first frame.
    void show();
    /// Makes it transparent and rewinds it.
    void hide();
};

} // namespace game
