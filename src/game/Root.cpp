/*
 * Stores the assets before building the game, so `Root::assets()` already works while it
 * initialises.
 */
#include "game/Root.h"

#include "game/Game.h"

namespace game {

void Root::start(std::shared_ptr<const engine::AssetManager> loaded) {
    assetManager = std::move(loaded);
    Game::i().init();
    addChild(Game::shared());
}

} // namespace game
