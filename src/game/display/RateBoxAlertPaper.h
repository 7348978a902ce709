#pragma once

#include "game/display/AlertPaper.h"

namespace game {

/// The rating prompt. From the player's second day on, at most once a day, it asks for a rating in
/// the store, until the player rates or has said no twice; it thanks the player who comes back
/// from the store.
class RateBoxAlertPaper : public AlertPaper {
public:
    /// Near the end of every build of the game root.
    static void checkIfShouldRateAndPopup();
    /// At every activation.
    static void checkIfClickedRate();

    void clickedRate();
    void clickedNo();

    /// The store page of the game on this platform.
    static std::string storeAddress();

protected:
    void build() override;
};

} // namespace game
