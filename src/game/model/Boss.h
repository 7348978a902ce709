#pragma once

#include "game/model/Wrangle.h"

namespace game {

/// The last target of a stage, to be caught against the clock. When it gets away, or the player
/// leaves the fight, the stage goes back by one fish.
class Boss : public Wrangle {
public:
    explicit Boss(std::string id) : Wrangle(std::move(id), "Boss") {}

    static int getBossMult(int level);

    static void clickedFightButton();
    static void clickedLeaveFightButton();

protected:
    void onTaken() override;
    void init() override;
    void initHP() override;
    void initGold() override;
    void caught() override;
    void checkoutFromPool() override;

private:
    /// Fades the HUD's countdown in (1) or out (0); out also stops it.
    static void toggleTimer(double alpha);
    void updateTimers();
};

} // namespace game
