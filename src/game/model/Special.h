#pragma once

namespace game {

class MarketItem;

/// The market's one-off purchases: a rain of gold, ready skills, a video and the pearl packs.
/// None of them is ever owned.
namespace Special {

void makeItRain(double gold);

// The market's section

void marketItem(MarketItem& row);
void updateItem(MarketItem& row);
void updateHeader();

} // namespace Special

} // namespace game
