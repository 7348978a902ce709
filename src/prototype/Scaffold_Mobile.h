#pragma once

#include "base/Random.h"
#include "engine/Engine.h"
#include "engine/assets/AssetManager.h"
#include "prototype/Root.h"
#include "prototype/utils/ProgressBar.h"

namespace prototype {

/// The prototype application. It shows a preloader while the assets of the screen's scale load,
/// and then hands over to its `Root`.
class Scaffold_Mobile : public engine::Engine {
public:
    explicit Scaffold_Mobile(const platform::Platform& platform);

    /// Device pixels per logical pixel.
    static double scaleReal();
    /// Which set of assets is loaded: 1 or 2.
    static int scaleFactor();

    /// From 0 inclusive to 1 exclusive.
    static double random();
    /// `min` and `max` come up half as often as the numbers between them.
    static int randomIntBetween(int min, int max);

    Root& root() { return *rootSprite; }

    void activated() override;
    void deactivated() override;

private:
    void initElements();
    void loadAssets();
    void onProgress(double ratio);
    void removeElements();

    base::Random chance;
    std::shared_ptr<Root> rootSprite;
    std::shared_ptr<engine::AssetManager> assets;
    std::shared_ptr<engine::Image> mBackground;
    std::shared_ptr<ProgressBar> mProgressBar;
};

} // namespace prototype
