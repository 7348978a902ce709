/*
 * Splits an amount of pearls or mana into pieces and flies each to its counter in the HUD. spawn
 * schedules one newGem per ticket; newGem takes a piece from the currency's pool, or builds one,
 * and launches it. tweenToHud starts the flight, and onArrival hands the piece back. The pool's
 * checked_out_count links the two ends: at 0, the counter is told to slide away.
 */
#include "game/display/Gem.h"

#include "game/Game.h"
#include "game/TW.h"
#include "game/display/ParticleImage.h"
#include "game/display/hud/HudTop.h"
#include "game/util/GameSound.h"
#include "game/util/TWUtils.h"

namespace game {

namespace {

constexpr int PIECES = 20;

PoolImage& poolOf(Currency currency) {
    return currency == Currency::Pearl ? Game::i().pearlPool : Game::i().manaPool;
}

HudCounter& counterOf(Currency currency) {
    return currency == Currency::Pearl ? *HudTop::i()._pearlContainer : *HudTop::i()._manaContainer;
}

} // namespace

Gem::Gem(Currency currency)
    : Pickup(currency == Currency::Pearl ? "pearl-solo" : "mana-solo-with-border",
             Game::i().topLayer->add<NiceText>(
                 0, 0, "", 20, Font::FlyingText,
                 TextOptions{.hue = currency == Currency::Pearl ? -0.75 : -0.7})),
      currency(currency) {}

void Gem::spawn(Currency currency, double amount, double duration, const PickupSource& source,
                bool straight) {
    double delay = 0.3;
    for (const Ledger::Ticket ticket : split(currency, amount, PIECES)) {
        counterOf(currency).slideIn();
        const Cargo cargo{ticket, source, straight};
        // The callback holds its cargo by value, since it runs after this loop's local is gone.
        TWUtils::delayIt(currency == Currency::Pearl ? "Pearl.spawn newPearl"
                                                     : "Mana.spawn newMana",
                         {Game::i(), [currency, cargo] { newGem(currency, cargo); }}, delay);
        // The step is a twentieth of the duration even if there are fewer tickets: with a duration
        // of 1, pieces come at 0.3, 0.35, 0.4 s and so on.
        delay += duration / PIECES;
    }
}

void Gem::newGem(Currency currency, const Cargo& cargo) {
    auto gem = std::static_pointer_cast<Gem>(poolOf(currency).checkOut());
    if (!gem) {
        gem = Game::i().topLayer->add<Gem>(currency);
        // A newly built piece did not come out of the pool, so it is counted by hand; onArrival
        // compares this count with 0.
        ++poolOf(currency).checked_out_count;
    }
    // Asked again for each piece, because earlier ones may all have arrived by now and sent the
    // counter away.
    counterOf(currency).slideIn();
    GameSound::sfx("coin_beep");
    gem->launch(cargo);
}

DisplayObject& Gem::counterIcon() const {
    return *counterOf(currency).icon;
}

void Gem::tweenToHud(double wait) {
    ParticleImage& stars = *Game::i().pearlParticles;
    Point control{outwardX(), y + TWUtils::randLook(-200, 200)};
    if (!cargo.straight) {
        TWUtils::delayIt(currency == Currency::Pearl ? "Pearl.tweenToHud niceTextShow"
                                                     : "Mana.tweenToHud niceTextShow",
                         onThisTrip([this] { niceTextShow(); }), wait);
    } else {
        if (cargo.source.origin) {
            stars.emit(*cargo.source.origin, {.number = 5});
        }
        // Less than 200 px from the right edge, the control point moves left by that distance:
        // with 150 px of room, it falls between -150 and 50 instead of 0 and 200.
        const double room = TW::STAGE_WIDTH - x;
        control.x = TWUtils::randLook(0, 200) - (room < 200 ? room : 0);
    }
    control.x = std::min<double>(control.x, TW::STAGE_WIDTH);
    stars.emitFollow(*this, flyThrough(control, wait), 2, wait);
}

void Gem::niceTextShow() {
    // Stars burst only while the amount is hidden, so a repeated touch does not add more.
    if (!nice_text->visible) {
        Game::i().pearlParticles->emit(bounds(), {.number = 3});
    }
    showAmount(TWUtils::nf(amount()));
}

void Gem::onTouch(TouchEvent& /*event*/) {
    // The finger that sent it off may be lifted after it has arrived.
    if (touchable) {
        tweenToHud(0);
    }
}

void Gem::onArrival() {
    pulseIcon(HudCounter::ICON_SCALE);
    PoolImage& pool = poolOf(currency);
    // Checked in before the count is read, so that the last piece out finds 0.
    pool.checkIn(*this);
    if (pool.checked_out_count == 0) {
        counterOf(currency).slideAwaySoon();
    }
}

} // namespace game
