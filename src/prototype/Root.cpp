/*
 * Switches between the menu and the game over a fixed background. Scenes know nothing of each
 * other: they bubble an event, and the handler here disposes the active scene and builds the next.
 */
#include "prototype/Root.h"

#include "prototype/Constants.h"
#include "prototype/Game.h"
#include "prototype/Menu.h"
#include "prototype/Scaffold_Mobile.h"

#include <fmt/core.h>

namespace prototype {

Root::Root() {
    bubbled.listen({*this, &Root::onSceneEvent});
}

const engine::AssetManager& Root::assets() {
    // The cast throws when the current engine is another application.
    return *dynamic_cast<Scaffold_Mobile&>(engine::Engine::current()).root().assetManager;
}

template <class Scene>
void Root::showScene() {
    if (mActiveScene) {
        mActiveScene->dispose();
    }
    mActiveScene = add<Scene>();
}

void Root::start(std::shared_ptr<const engine::AssetManager> loadedAssets) {
    // Must come first, since the background and the scenes' constructors fetch their textures
    // through assets().
    assetManager = std::move(loadedAssets);
    const auto background = add<engine::Image>(assets().getTexture("shipwreck_le"));
    background->setWidth(Constants::STAGE_WIDTH);
    // Equal scales keep the picture's proportions, whatever its height becomes.
    background->scaleY = background->scaleX;
    showScene<Menu>();
}

void Root::onSceneEvent(std::string_view type, const base::Value& data) {
    if (type == Menu::START_GAME) {
        fmt::print(stderr, "Game starts! Mode: {}\n", data.toText());
        showScene<Game>();
    } else if (type == Game::GAME_OVER) {
        fmt::print(stderr, "Game Over! Score: {}\n", data.toText());
        showScene<Menu>();
    }
}

} // namespace prototype
