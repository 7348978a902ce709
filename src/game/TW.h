#pragma once

#include "base/Random.h"
#include "game/BuildSettings.h"
#include "game/Prelude.h"
#include "game/Singleton.h"

#include <array>

namespace engine {
class AssetManager;
}

namespace game {

class Preloader;

/// The application. It fixes the layout for the screen, loads the assets behind the preloader and
/// hands over to the game root; from then on it answers the platform's comings and goings.
class TW : public engine::Engine {
public:
    /// What survives a rebuild of the game root.
    struct Vars {
        double screen_ratio = 0;
        /// The mana award of the last prestige.
        double prestiged = 0;
        std::string googlePlayName;
    };

    static constexpr int STAGE_WIDTH = 480;
    static constexpr double PIER_SPOT_WIDTH = 40;
    static constexpr const char* PLAYER_NS = "save3";
    /// The deckhand levels at which upgrades unlock.
    static constexpr std::array<int, 7> UPGRADE_LEVELS{10, 25, 50, 100, 200, 400, 800};

    // The layout, set at start-up for the screen's proportions.
    static inline int STAGE_HEIGHT = 800;
    static inline double PIER_Y = 0;
    static inline double PIER_HEIGHT = 0;
    static inline double AVATAR_Y = 0;
    static inline double WRANGLE_Y = 0;
    static inline double HUD_BOTTOM_Y = 0;
    static inline double HUD_STATS_Y = 0;
    /// Device pixels per logical pixel.
    static inline double scaleReal = 1;
    /// Which set of assets is loaded: 1 or 2.
    static inline int scaleFactor = 1;

    /// In the foreground. Saves and sound effects are refused otherwise.
    static inline bool IS_ACTIVE = false;

    TW(const platform::Platform& platform, BuildSettings buildSettings);
    ~TW() override;

    static TW& i() { return static_cast<TW&>(current()); }
    static Vars& vars() { return i().runVars; }
    static const BuildSettings& settings() { return i().buildSettings; }

    static void activateApp();
    static void deactivateApp();
    /// "null" when it cannot be read.
    static std::string getAppVersion();

    /// Chance that decides the game, kept apart from chance that only decorates it.
    base::Random playChance;
    base::Random looksChance;

    void activated() override { activateApp(); }
    void deactivated() override { deactivateApp(); }
    void quitting() override;
    void networkChanged() override { onNetworkChange(); }
    void screenResized() override;

private:
    void setGlobalHeights(platform::PixelSize screen);
    void loadAssets();
    void onLoadProgress(double ratio);
    void startGame();
    void onNetworkChange();
    void netConnectivity(bool reachable);

    BuildSettings buildSettings;
    Vars runVars;
    bool rotated = false;
    bool probeAnswered = false;
    /// Each network change probes anew; only the newest probe's answer counts, since an earlier
    /// one may come later and be out of date.
    int probesStarted = 0;
    bool versionReported = false;
    /// Set while the loaded game waits for the probe's first answer.
    std::optional<engine::Animator::Id> pendingStart;
    std::shared_ptr<engine::AssetManager> assets;
    std::shared_ptr<Preloader> preloader;
    Singletons singletons;
};

/// What is alive in the running game, the app-wide listeners included.
engine::Census census();

/// The world outside the application.
inline const platform::Platform& host() {
    return engine::Engine::current().platform();
}

} // namespace game
