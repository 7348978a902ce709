#pragma once

#include "game/display/MarketItemDetail.h"

namespace game {

class BtnBuy;

/// An owned power's detail, from the picture of its market row: its effect now and at the next
/// level, its level and highest level, and a salvage button that takes four taps.
class MarketItemPowerDetail : public MarketItemDetail {
public:
    explicit MarketItemPowerDetail(GameObject& asset);

    void onClickSalvage();

    /// The player's record of the power.
    const GameObject* player_obj;
    std::shared_ptr<BtnBuy> salvage_btn;

protected:
    void build() override;

private:
    std::int32_t taps = 0;
};

} // namespace game
