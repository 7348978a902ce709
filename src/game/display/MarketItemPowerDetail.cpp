#include "game/display/MarketItemPowerDetail.h"

namespace game {

MarketItemPowerDetail::MarketItemPowerDetail(const GameObject& asset) : asset(asset) {}

void MarketItemPowerDetail::build() {}

} // namespace game
