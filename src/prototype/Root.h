#pragma once

#include "engine/assets/AssetManager.h"
#include "engine/display/Sprite.h"

namespace prototype {

/// Shows one scene at a time over the background, and changes it when the scene asks.
class Root : public engine::Sprite {
public:
    Root();

    /// Of the running application, once it has started.
    static const engine::AssetManager& assets();

    void start(std::shared_ptr<const engine::AssetManager> loadedAssets);

    /// Null before the start.
    engine::Sprite* activeScene() const { return mActiveScene.get(); }

private:
    void onSceneEvent(std::string_view type, const base::Value& data);
    template <class Scene>
    void showScene();

    std::shared_ptr<const engine::AssetManager> assetManager;
    std::shared_ptr<engine::Sprite> mActiveScene;
};

} // namespace prototype
