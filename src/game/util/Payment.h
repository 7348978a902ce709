#pragma once

#include "game/Prelude.h"
#include "game/Singleton.h"
#include "platform/PhoneServices.h"

namespace game {

class GameObject;

/// Sells the pearl packs through the phone's store, and credits each order exactly once, whether
/// the purchase itself, the store's history or the game server brings it first. An order is
/// recorded before its pearls are thrown, so both reach storage in the same save.
class Payment : public engine::Owner, public Singleton<Payment> {
public:
    /// With every game root, on phones.
    void init();
    /// Does nothing until billing has started.
    void buy(const GameObject& pack);

    /// Handles the game server's list of the player's orders.
    static void gotPurchases(const Value& reply);

private:
    void onInitialized(int status);
    void onPastPurchases(const std::vector<Map>& records);
    void onPurchaseResult(platform::Billing::Result result);
    static void saveAndCreditPurchase(const Map& record, bool earlier);

    bool initialized = false;
};

} // namespace game
