/*
 * Fits the layout to the screen, then runs the loading of assets and a network probe side by side.
 * When the assets are in, the game starts at once if a probe has answered; otherwise it waits
 * briefly, and an answer cuts that wait short. From then on `IS_ACTIVE` and `left_at` link leaving
 * and returning: deactivation clears the flag and stamps the time, and activation works out the
 * absence from that stamp.
 */
#include "game/TW.h"

#include "base/Error.h"
#include "game/Game.h"
#include "game/Root.h"
#include "game/display/RateBoxAlertPaper.h"
#include "game/model/Player.h"
#include "game/model/Wrangle.h"
#include "game/util/GA.h"
#include "game/util/GameSound.h"
#include "game/util/Net.h"
#include "game/util/TWEvent.h"
#include "game/util/TWUtils.h"
#include "game/utils/Preloader.h"
#include "platform/Clock.h"
#include "platform/Network.h"
#include "platform/System.h"

#include <fmt/core.h>

#include <utility>

namespace game {

namespace {

/// A start that outran the probe would send nothing to a server that is there.
constexpr double LONGEST_PROBE_WAIT = 0.25;
constexpr double PRELOADER_LINGERS = 0.15;

} // namespace

TW::TW(const platform::Platform& platform, BuildSettings buildSettings)
    : Engine(platform), playChance(platform.clock.randomSeed()),
      looksChance(platform.clock.randomSeed()), buildSettings(std::move(buildSettings)) {
    // The flag is static, so it would otherwise keep its value from an earlier application in the
    // same process.
    IS_ACTIVE = false;
    Net::guard("TW::__construct", [&] {
        platform::PixelSize screen = platform.window.screenSize();
        // A wide screen in its default orientation is laid out as a tall one. With 1920 by 1080
        // the sides are swapped, `scaleReal` becomes 1080 / 480 = 2.25 and the assets of set 2 are
        // loaded.
        rotated = screen.height < screen.width && platform.window.isDefaultOrientation();
        if (rotated) {
            std::swap(screen.width, screen.height);
        }
        scaleReal = static_cast<double>(screen.width) / STAGE_WIDTH;
        scaleFactor = scaleReal > 1 ? 2 : 1;

        Net::request("loading");

        stage().addChild(Root::shared());
        setGlobalHeights(screen);
        if (rotated) {
            platform.window.rotateLeft();
        }
        start();

        // Has to exist before `loadAssets()`, because `onLoadProgress()` uses it without a null
        // check.
        preloader = overlay().add<Preloader>();
        onNetworkChange();
        loadAssets();
    });
}

TW::~TW() {
    // Disposes while the members, the singletons among them, still exist. By the time the base
    // destructor runs they are gone.
    dispose();
}

void TW::activateApp() {
    if (IS_ACTIVE) {
        return;
    }
    Game& game = Game::i();
    // A fresh `GameVars` has no `left_at`, so the first activation counts no absence and sends no
    // `AwayFor`.
    const double away = game.vars.left_at ? TWUtils::mtime() - *game.vars.left_at : 0;

    IS_ACTIVE = true;
    Player::i().determinePassiveGold();
    game.vars.activated_at = TWUtils::time();
    // Moves `init_at` forward by the absence, so that time measured from it leaves the absence
    // out. Left at 10000 and resumed at 70000, an `init_at` of 4000 becomes 64000, and 6000 have
    // passed both before and after.
    if (game.wrangle && game.wrangle->init_at) {
        *game.wrangle->init_at += away;
    }
    i().start();
    if (game.vars.left_at) {
        TWEvent::dispatch("AwayFor", {{"secs", away}});
    }
    GameSound::startBackgroundMusic();
    GA::i().trackEvent("Game", "Start");
    RateBoxAlertPaper::checkIfClickedRate();
}

void TW::deactivateApp() {
    // A video pauses the game itself, and then the platform may do so again.
    if (!IS_ACTIVE) {
        // Returning here keeps the first `left_at`. A second stamp would drop the time between the
        // two calls from the absence.
        return;
    }
    Net::guard("TW::event.DEACTIVATE", [] {
        IS_ACTIVE = false;
        Game::i().vars.left_at = TWUtils::mtime();
        i().stop();
        GameSound::stopBackgroundMusic();
        GA::i().trackEvent("Game", "Stop");
    });
}

std::string TW::getAppVersion() {
    if (auto version = host().system.appVersion()) {
        return *version;
    }
    // Once only: the report needs the version too.
    if (!std::exchange(i().versionReported, true)) {
        Net::report("TW::getAppVersion", base::Error("The application's version cannot be read"));
    }
    return "null";
}

void TW::quitting() {
    Player& player = Player::i();
    // Raises the flag in the same step as testing it, since a save is refused while it is false.
    if (!std::exchange(IS_ACTIVE, true)) {
        // The save ends the time away, so what the deckhands caught in it is counted first.
        player.determinePassiveGold();
    }
    player.writeUser();
}

void TW::screenResized() {
    // Only a screen that was turned at start-up is laid out again. Its sides are now taken as the
    // window reports them, without a swap, and both scales stay as they were.
    if (rotated) {
        setGlobalHeights(host().window.screenSize());
        // Null until the constructor has made it, and again once the game has taken over.
        if (preloader) {
            preloader->alignLogoAndProgressBar();
        }
    }
}

void TW::setGlobalHeights(platform::PixelSize screen) {
    runVars.screen_ratio = static_cast<double>(screen.height) / screen.width;
    // The width is fixed and the height follows the screen. A ratio of 1920 / 1080 gives 853,
    // which puts `PIER_Y` at 154 and `HUD_BOTTOM_Y` at 512. The height must be set before the
    // rows, as each is a share of it.
    STAGE_HEIGHT = toInt32(roundHalfUp(STAGE_WIDTH * runVars.screen_ratio));
    const auto row = [](double share) { return roundHalfUp(share * STAGE_HEIGHT); };
    PIER_Y = row(0.18);
    PIER_HEIGHT = row(0.12);
    AVATAR_Y = row(0.15);
    WRANGLE_Y = row(0.45);
    HUD_BOTTOM_Y = row(0.6);
    HUD_STATS_Y = row(0.75);
    setStageSize(STAGE_WIDTH, STAGE_HEIGHT);
}

void TW::loadAssets() {
    Net::guard("TW.loadAssets", [this] {
        assets = std::make_shared<engine::AssetManager>(host(), scaleFactor);
        assets->enqueue("audio");
        assets->enqueue("data");
        assets->enqueue(fmt::format("fonts/{}x", scaleFactor));
        assets->enqueue(fmt::format("textures/{}x", scaleFactor));
        assets->loadQueue({*this, &TW::onLoadProgress});
    });
}

void TW::onLoadProgress(double ratio) {
    preloader->setRatio(ratio);
    if (ratio < 1) {
        return;
    }
    // Any counted answer will do, even that the server is out of reach; it only has to be known
    // before the start.
    if (probeAnswered) {
        startGame();
    } else {
        pendingStart = tweens().delay(LONGEST_PROBE_WAIT, {*this, &TW::startGame});
    }
}

void TW::startGame() {
    // Cleared first, so that a later probe answer finds no start to bring forward and cannot start
    // the game twice.
    pendingStart.reset();
    GA::i().trackEvent("Game", "Loaded");
    Root::i().start(assets);
    tweens().delay(PRELOADER_LINGERS, {*this, [this] {
                                           Net::guard("TW::removeElements", [this] {
                                               // Leaves the pointer null as it disposes, which is
                                               // what `screenResized()` tests for.
                                               std::exchange(preloader, nullptr)->dispose();
                                           });
                                       }});
}

void TW::onNetworkChange() {
    Net::guard("TW::onNetworkChange", [this] {
        const int probe = ++probesStarted;
        host().network.probe(Net::address("check"),
                             engine::Callback<bool>(*this, [this, probe](bool reachable) {
                                 if (probe == probesStarted) {
                                     netConnectivity(reachable);
                                 }
                             }));
    });
}

void TW::netConnectivity(bool reachable) {
    Net::guard("TW::netConnectivity", [&] {
        Game::i().online = reachable;
        probeAnswered = true;
        // The assets are already in and only the wait is left, so it is replaced by a delay of
        // zero. Keeping the new id lets a further answer replace that call too, instead of adding
        // a second start.
        if (pendingStart) {
            tweens().remove(*pendingStart);
            pendingStart = tweens().delay(0, {*this, &TW::startGame});
        }
    });
}

engine::Census census() {
    engine::Census counted = TW::i().census();
    counted.listeners = TWEvent::listenerCount();
    return counted;
}

} // namespace game
