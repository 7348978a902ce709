#pragma once

#include "game/Singleton.h"
#include "platform/PhoneServices.h"

namespace game {

/// Shows a rewarded video, pausing the game meanwhile, and grants four hours of extra gold for one
/// that was watched. Making it starts the advertising network; it lives for the whole run.
class Ad : public engine::Owner, public Singleton<Ad> {
public:
    Ad();

    void show();

private:
    void onEvent(platform::Ads::Event event);
    void grantBoost();

    /// Null on a platform without it.
    platform::Ads* network;
};

} // namespace game
