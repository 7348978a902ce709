#pragma once

#include "game/Prelude.h"

namespace game {

/// A group of display objects that can be pressed, slid and faded by `TWUtils`.
class GameSprite : public Sprite {
public:
    struct Scratch {
        // Its home, remembered when it first leaves it.
        std::optional<double> x_orig;
        std::optional<double> y_orig;
        std::optional<double> scale_orig;
        /// Its hidden place beside the screen.
        std::optional<double> x_hidden;
        bool hiddenOnLeft = false;

        // Set while that motion may not start again.
        bool tweenDown = false;
        bool tweenUp = false;
        bool tweenLeft = false;
        bool fadeIn = false;
        bool fadeOut = false;
        /// The opacity that the last finished fade reached.
        double alpha = 0;
    };

    Scratch _obj;
};

} // namespace game
