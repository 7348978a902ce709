#pragma once

#include "game/display/AlertPaper.h"

namespace game {

class GameObject;

class MarketItemHeroDetail : public AlertPaper {
public:
    explicit MarketItemHeroDetail(const GameObject& asset);

protected:
    void build() override;

private:
    const GameObject& asset;
};

} // namespace game
