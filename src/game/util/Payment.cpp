/*
 * Starts billing, sells packs and takes in orders from three sides: a purchase just made, the
 * store's past purchases and the game server's list. Each order passes through recordOrder, which
 * refuses an id that the player's record already holds, so that one reported twice goes no
 * further. Successful initialization opens the way for buy and then asks for the past purchases.
 */
#include "game/util/Payment.h"

#include "game/Game.h"
#include "game/TW.h"
#include "game/model/Player.h"
#include "game/util/GA.h"
#include "game/util/Net.h"
#include "game/util/TWUtils.h"

#include <fmt/core.h>

#include <utility>

namespace game {

namespace {

/// Files an order in the player's record. False when it is there already, or has no id.
bool recordOrder(const Value& orderId, Value entry) {
    // The presence of the key is what marks an order as handled. The value differs by source: the
    // whole order from the server, the time of recording from the store.
    Map& orders = Player::i().purchase;
    if (!orderId || orders.contains(orderId.toText())) {
        return false;
    }
    orders[orderId.toText()] = std::move(entry);
    return true;
}

GameObject* packOf(const Value& productId) {
    return Game::i().data.find("Special", productId.toText());
}

} // namespace

void Payment::init() {
    if (platform::Billing* billing = host().billing) {
        billing->initialize(TW::settings().storeLicenceKey,
                            {"pearl1_sp", "pearl2_sp", "pearl3_sp", "pearl4_sp", "pearl5_sp"},
                            engine::Callback<int>(*this, &Payment::onInitialized));
    }
}

void Payment::buy(const GameObject& pack) {
    // Without billing the flag is never set, so the null pointer is not reached below.
    if (!initialized) {
        return;
    }
    // Kept for the result handler, which needs the pack's id when the store answers that the item
    // is already owned.
    Game::i().vars.payment = pack.id;
    host().billing->buy(
        pack.id, base::numberText(Player::i().id),
        engine::Callback<platform::Billing::Result>(*this, &Payment::onPurchaseResult));
}

void Payment::gotPurchases(const Value& reply) {
    const Value whole = Net::parsed(reply);
    for (const auto& [key, order] : whole["purchases"].entries()) {
        if (!recordOrder(order["orderId"], order)) {
            continue;
        }
        // An order for an unknown pack stays recorded and is still reported, with "?" for its
        // price.
        GameObject* pack = packOf(order["productId"]);
        if (pack != nullptr) {
            pack->purchaseConsume(true);
        }
        const Player& player = Player::i();
        Net::notice(
            fmt::format("gotPurchases(), player: {} level: {} not credited for: {} ${} order: {}",
                        base::numberText(player.id), player.level, order["productId"].toText(),
                        pack != nullptr ? pack->get("costs")["dollar"].toText() : "?",
                        order["orderId"].toText()));
    }
}

// A status of 0 leaves buying switched off and fetches nothing.
void Payment::onInitialized(int status) {
    if (status == 0) {
        return;
    }
    initialized = true;
    host().billing->fetchPastPurchases(
        engine::Callback<const std::vector<Map>&>(*this, &Payment::onPastPurchases));
    host().billing->clearCache();
}

void Payment::onPastPurchases(const std::vector<Map>& records) {
    for (const Map& record : records) {
        saveAndCreditPurchase(record, true);
    }
}

void Payment::onPurchaseResult(platform::Billing::Result result) {
    if (result.message == platform::Billing::Message::ItemAlreadyOwned) {
        // The exchange empties the remembered id, so that a later result cannot consume the same
        // pack again.
        host().billing->consume(std::exchange(Game::i().vars.payment, {}));
    }
    if (result.purchase) {
        saveAndCreditPurchase(*result.purchase, false);
    }
}

void Payment::saveAndCreditPurchase(const Map& record, bool earlier) {
    const Value& orderId = record.get("orderId");
    // Recording comes first, so a repeated order returns before it is sent to the server, credited
    // or tracked.
    if (!recordOrder(orderId, TWUtils::time())) {
        return;
    }
    Net::request("savePurchase", {.data = {{"purchase", record}}});
    if (GameObject* pack = packOf(record.get("productId"))) {
        pack->purchaseConsume(earlier);
        if (auto& tracker = GA::i().tracker) {
            tracker->item(orderId.toText(), pack->name, pack->get("costs")["dollar"].toNumber(),
                          pack->id);
        }
    }
    // Reached for an unknown pack too, so that its order id is saved as well.
    Player::i().saveUser();
}

} // namespace game
