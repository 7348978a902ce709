/*
 * Turns a request for a video into a chain of network events. `show()` asks for a preload,
 * `Loaded` starts the video, `RewardValidated` sets `ad_rewarded`, and `Hidden` spends that flag
 * to grant the boost. The flag lives in `GameVars`, so it belongs to the current game root and not
 * to this object.
 */
#include "game/display/Ad.h"

#include "game/Game.h"
#include "game/TW.h"
#include "game/display/NiceText.h"
#include "game/model/Player.h"
#include "game/util/TWUtils.h"

#include <utility>

namespace game {

using Event = platform::Ads::Event;

Ad::Ad() : network(host().ads) {
    if (network != nullptr) {
        network->initialize({.sdkKey = TW::settings().adSdkKey,
                             .verboseLogging = true,
                             .userName = base::numberText(Player::i().getId())},
                            engine::Callback<Event>(*this, &Ad::onEvent));
    }
}

void Ad::show() {
    const Player& player = Player::i();
    if (const auto timeLeft = player.goldBoostTimeLeft()) {
        NiceText::alert({.id = "Alert_gold_boost", .keys = {{"ENDS_IN", *timeLeft}}},
                        ToastStyle::Gold, {.force = true});
        // For these two ids the notice is shown and the video follows all the same; for other
        // players a running boost ends the call.
        if (player.id != 3 && player.id != -1) {
            return;
        }
    }
    if (network == nullptr) {
        NiceText::alert({.id = "Alert_no_ads"});
        return;
    }
    NiceText::alert({.id = "Alert_loading_ad"}, ToastStyle::Green);
    network->preloadRewardedVideo();
}

void Ad::onEvent(Event event) {
    switch (event) {
    case Event::Loaded:
        // Needs no null check: events arrive through the callback given to `initialize()`, which
        // is called only when there is a network.
        network->showRewardedVideo();
        break;
    case Event::LoadFailedNoFill:
        NiceText::alert({.id = "Alert_no_ads"});
        // With no video to offer, an interstitial is tried instead. Other load failures end with
        // the toast.
        network->loadAndShowInterstitial();
        break;
    case Event::LoadFailed:
        NiceText::alert({.id = "Alert_ad_failure"});
        break;
    case Event::Displayed:
        // Stamped and saved before `deactivateApp()`, since saves are refused once the game is
        // inactive.
        Player::i().attached["ad_last"] = TWUtils::time();
        Player::i().saveUser(true);
        TW::deactivateApp();
        break;
    case Event::VideoBegan:
        // May follow `Displayed`, in which case the game is already paused and the call returns at
        // once.
        TW::deactivateApp();
        break;
    case Event::Hidden:
        // Reads and clears the flag together, so one validated reward cannot be granted by two
        // closings.
        if (std::exchange(Game::i().vars.ad_rewarded, false)) {
            grantBoost();
        }
        break;
    case Event::RewardValidated:
        Game::i().vars.ad_rewarded = true;
        break;
    case Event::RewardOverQuota:
        NiceText::alert({.id = "Alert_ad_quota"});
        break;
    case Event::RewardRejected:
        NiceText::alert({.id = "Alert_ad_rejected"});
        break;
    case Event::Clicked:
    case Event::VideoEnded:
    case Event::RewardDeclined:
    case Event::RewardFailed:
        break;
    }
}

void Ad::grantBoost() {
    Player& player = Player::i();
    // The boost is recorded as the moment it began, not as the moment it ends.
    player.attached["ad_gold_boost"] = TWUtils::time();
    player.rebuildMultipliers();
    player.saveUser(true);
    TWUtils::delayIt("nicetext.alert 100%",
                     {*this, [] { NiceText::alert({.id = "Alert_ad_bonus"}, ToastStyle::Green); }},
                     3);
}

} // namespace game
