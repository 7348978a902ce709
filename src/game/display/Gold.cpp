/*
 * Throws gold as coins that fly to the HUD's gold icon. spawn schedules one newGold per ticket,
 * which launches a pooled or new coin. The timed start and the touch both end in
 * tweenToHudDelayed, where `flying` lets only the first of them through.
 */
#include "game/display/Gold.h"

#include "game/Game.h"
#include "game/display/ParticleImage.h"
#include "game/display/hud/HudTop.h"
#include "game/model/Player.h"
#include "game/util/GameSound.h"
#include "game/util/TWUtils.h"

#include <utility>

namespace game {

Gold::Gold() : Pickup("gold", Game::i().textLayer->add<NiceText>(0, 0, "", 16, Font::FlyingText)) {}

void Gold::spawn(double amount, int pieces, double duration, const PickupSource& source,
                 bool straight) {
    double delay = 0;
    for (const Ledger::Ticket ticket : split(Currency::Gold, amount, pieces)) {
        const Cargo cargo{ticket, source, straight};
        TWUtils::delayIt("Gold.spawn newGold", {Game::i(), [cargo] { newGold(cargo); }}, delay);
        // With the default 4 pieces over 1 s, coins appear at 0, 0.25, 0.5 and 0.75 s.
        delay += duration / pieces;
    }
}

void Gold::newGold(const Cargo& cargo) {
    Game& game = Game::i();
    auto coin = std::static_pointer_cast<Gold>(game.goldPool.checkOut());
    if (!coin) {
        coin = game.goldLayer->add<Gold>();
        ++game.goldPool.checked_out_count;
    }
    coin->launch(cargo);
}

void Gold::launch(const Cargo& newCargo) {
    // A pooled coin still has this set from its last trip; left so, tweenToHudDelayed would return
    // at once and the coin would not fly.
    flying = false;
    Pickup::launch(newCargo);
}

Point Gold::startAt(const PickupSource& source) const {
    // A coin starts where its object stands; an object at x 0 is taken for one with no place.
    if (source.place && source.place->x != 0) {
        return *source.place;
    }
    return Pickup::startAt({});
}

DisplayObject& Gold::counterIcon() const {
    return *HudTop::i()._goldImg;
}

void Gold::tweenToHud(double wait) {
    if (wait == 0) {
        tweenToHudDelayed();
    } else {
        TWUtils::delayIt("Gold.tweenToHud tweenToHudDelayed",
                         onThisTrip([this] { tweenToHudDelayed(); }), wait);
    }
}

void Gold::tweenToHudDelayed() {
    if (std::exchange(flying, true)) {
        return;
    }
    ParticleImage& stars = *Game::i().goldParticles;
    // The control point lies halfway up to the icon: a coin at y 500 and an icon at 20 give 260.
    Point control{outwardX(), roundHalfUp((y + counterIcon().y) / 2)};
    if (!cargo.straight) {
        stars.emit(bounds(), {.number = 10});
        showAmount("+" + TWUtils::nf(amount()));
    } else {
        if (cargo.source.origin) {
            stars.emit(*cargo.source.origin, {.number = 2});
        }
        // One offset serves both axes, so the control point shifts along a diagonal.
        const double offset = 2.0 * TWUtils::randLook(-50, 50);
        control = {control.x + offset, control.y + offset};
        if (control.x <= 0) {
            control.x = TWUtils::randLook(0, 200);
        }
    }
    flyThrough(control, 0);
}

void Gold::onTouch(TouchEvent& /*event*/) {
    if (flying) {
        return;
    }
    GameSound::sfx("click");
    Player& player = Player::i();
    // Raised before the flight, which reads amount() for its text. The multiplier counts as at
    // least 1, so a debt of 50 becomes 75 at 1.5 and stays 50 at 0.8. A ticket that the ledger no
    // longer finds earns no bonus, but its coin still flies.
    if (Ledger::Debt* debt = player.ledger.find(cargo.ticket)) {
        const double bonus = std::max(player.getMultiplier("goldAmountCollection"), 1.0);
        debt->amount = base::clampFinite(debt->amount * bonus);
    }
    tweenToHudDelayed();
}

void Gold::onArrival() {
    pulseIcon(1);
    Game::i().goldPool.checkIn(*this);
}

} // namespace game
