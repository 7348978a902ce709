#include "game/util/GameImage.h"

#include "game/Root.h"

namespace game {

GameImage::GameImage(std::string_view textureName, double left, double top) {
    touchable = false;
    changeTexture(textureName);
    moveTo(left, top);
}

GameImage::GameImage(std::string_view textureName, const Rect& place) : GameImage(textureName) {
    cover(place);
}

void GameImage::changeTexture(std::string_view textureName) {
    if (textureName != currentTexture) {
        currentTexture = textureName;
        texture = Root::assets().getTexture(textureName);
    }
}

void GameImage::cover(const Rect& place) {
    if (!texture) {
        // Without a size it could not be touched, and a popup could never be closed.
        texture = std::make_shared<engine::Texture>(engine::Texture{.width = 1, .height = 1});
    }
    moveTo(place.x, place.y);
    setSize(place.width, place.height);
}

} // namespace game
