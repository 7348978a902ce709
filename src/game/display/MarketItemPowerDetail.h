#pragma once

#include "game/display/AlertPaper.h"

namespace game {

class GameObject;

class MarketItemPowerDetail : public AlertPaper {
public:
    explicit MarketItemPowerDetail(const GameObject& asset);

protected:
    void build() override;

private:
    const GameObject& asset;
};

} // namespace game
