#pragma once

#include "game/display/Pickup.h"

namespace game {

/// A pearl or a drop of mana: one design for two currencies. Its counter slides in for a spawn and
/// away after the last piece. Every touch sends it on its flight anew.
class Gem : public Pickup {
public:
    explicit Gem(Currency currency);

    /// Throws an amount as up to 20 pieces, one after the other over `duration`.
    static void spawn(Currency currency, double amount, double duration, const PickupSource& source,
                      bool straight);

private:
    static void newGem(Currency currency, const Cargo& cargo);

    DisplayObject& counterIcon() const override;
    void tweenToHud(double wait) override;
    void niceTextShow();
    void onTouch(TouchEvent& event) override;
    void onArrival() override;

    Currency currency;
};

} // namespace game
