#pragma once

#include "game/Singleton.h"
#include "platform/PhoneServices.h"

namespace game {

/// Signs the player in on Android, for a name to be known by and for the service's own
/// achievements. Making it starts the service; it lives for the whole run.
class GooglePlayGameService : public engine::Owner, public Singleton<GooglePlayGameService> {
public:
    GooglePlayGameService();

    void completedAchievement(const std::string& achievementId, int steps = 0);
    void showAchievements();

private:
    void onEvent(platform::GameServices::Event event);

    /// Null on a device without it.
    platform::GameServices* service;
};

} // namespace game
