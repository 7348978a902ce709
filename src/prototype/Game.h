#pragma once

#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"

namespace prototype {

/// A fish to squash, and a drifting sprite whose touch ends the scene.
class Game : public engine::Sprite {
public:
    /// Bubbles with the score.
    static constexpr std::string_view GAME_OVER = "gameOver";

    Game();

    std::shared_ptr<engine::Image> mBird;
    std::shared_ptr<engine::Image> mBird2;
    std::shared_ptr<engine::MovieClip> fish;

private:
    void moveBird();
    void onBirdTouched(engine::TouchEvent& event);
    void onFishTouched(engine::TouchEvent& event);
    void fishTweenComplete();

    /// The fish's scale before its first squash.
    std::optional<double> fish_scale_orig;
};

} // namespace prototype
