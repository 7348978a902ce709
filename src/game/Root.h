#pragma once

#include "engine/assets/AssetManager.h"
#include "game/Prelude.h"
#include "game/Singleton.h"

namespace game {

/// The stage's one child. It keeps the loaded assets, and outlives every game root in it.
class Root : public Sprite, public Singleton<Root> {
public:
    /// Only once `start` has been called.
    static const engine::AssetManager& assets() { return *i().assetManager; }

    /// Builds a game root and shows it.
    void start(std::shared_ptr<const engine::AssetManager> loaded);
    /// The same with the assets that it already has.
    void restart() { start(assetManager); }

private:
    std::shared_ptr<const engine::AssetManager> assetManager;
};

} // namespace game
