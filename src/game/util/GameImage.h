#pragma once

#include "engine/display/Image.h"
#include "game/Prelude.h"

namespace game {

/// An image of a named texture. It takes no touches unless its user turns them on. A name that
/// the assets lack shows nothing.
class GameImage : public engine::Image {
public:
    explicit GameImage(std::string_view textureName, double left = 0, double top = 0);
    GameImage(std::string_view textureName, const Rect& place);

    void changeTexture(std::string_view textureName);
    /// Stretches it over a rectangle of its parent, even when its texture is missing.
    void cover(const Rect& place);

private:
    std::string currentTexture;
};

} // namespace game
