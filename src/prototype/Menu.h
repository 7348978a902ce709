#pragma once

#include "engine/display/Sprite.h"

namespace prototype {

/// The title and the start button.
class Menu : public engine::Sprite {
public:
    /// Bubbles with the game mode.
    static constexpr std::string_view START_GAME = "startGame";

    Menu();
};

} // namespace prototype
