#pragma once

#include "game/display/MarketItemDetail.h"

namespace game {

/// A deckhand's detail, from the picture of its market row: its level, its RPS and its seven
/// upgrades, with the levels at which the locked ones unlock.
class MarketItemHeroDetail : public MarketItemDetail {
public:
    explicit MarketItemHeroDetail(GameObject& asset);

    /// The player's record of the deckhand; null while it is not hired.
    const GameObject* player_obj;

protected:
    void build() override;

private:
    void addUpgrade(int number, double top);
};

} // namespace game
