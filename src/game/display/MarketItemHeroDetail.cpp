#include "game/display/MarketItemHeroDetail.h"

namespace game {

MarketItemHeroDetail::MarketItemHeroDetail(const GameObject& asset) : asset(asset) {}

void MarketItemHeroDetail::build() {}

} // namespace game
