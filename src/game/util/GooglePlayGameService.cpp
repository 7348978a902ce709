/*
 * Passes achievements to the platform's game services and takes the player's name from them after
 * sign-in. Where the host offers no such service, the pointer is null and the calls do nothing.
 */
#include "game/util/GooglePlayGameService.h"

#include "game/TW.h"
#include "game/model/Player.h"

namespace game {

using Event = platform::GameServices::Event;

GooglePlayGameService::GooglePlayGameService() : service(host().gameServices) {
    if (service != nullptr) {
        service->initialize({.signInAtStart = true, .maxSignInAttempts = 3, .popups = true},
                            engine::Callback<Event>(*this, &GooglePlayGameService::onEvent));
    }
}

void GooglePlayGameService::completedAchievement(const std::string& achievementId, int steps) {
    if (service != nullptr) {
        // The steps are the total reached, as Achievement::publish counts them, not an increase.
        service->setAchievementSteps(achievementId, steps);
    }
}

void GooglePlayGameService::showAchievements() {
    if (service != nullptr) {
        service->showAchievements();
    }
}

void GooglePlayGameService::onEvent(Event event) {
    if (event == Event::SignedIn) {
        TW::vars().googlePlayName = service->playerDisplayName();
        // Asks the server for an id, now by that name, unless the player has one.
        Player::i().getId();
    }
}

} // namespace game
