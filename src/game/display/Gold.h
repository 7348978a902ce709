#pragma once

#include "game/display/Pickup.h"

namespace game {

/// A coin. A touch before its flight collects it early, and may make it worth more.
class Gold : public Pickup {
public:
    Gold();

    /// Throws an amount as coins, one after the other over `duration`.
    static void spawn(double amount, int pieces = 4, double duration = 1,
                      const PickupSource& source = {}, bool straight = false);

    void launch(const Cargo& newCargo) override;

private:
    static void newGold(const Cargo& cargo);

    Point startAt(const PickupSource& source) const override;
    DisplayObject& counterIcon() const override;
    void tweenToHud(double wait) override;
    void tweenToHudDelayed();
    void onTouch(TouchEvent& event) override;
    void onArrival() override;

    bool flying = false;
};

} // namespace game
