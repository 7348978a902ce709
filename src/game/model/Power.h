#pragma once

#include <vector>

namespace game {

class GameObject;
class MarketItem;

/// The powers' part in buying and in the market. A power is a lasting multiplier, gained by chance
/// and levelled with mana, and salvaged with pearls.
namespace Power {

/// The entry that sells the next power.
inline constexpr const char* NEXT = "0_po";

/// The powers that are still to be gained.
std::vector<const GameObject*> unowned();
/// Whether the player has the power that an order names. If not, a toast says so.
bool checkOwned(const GameObject& order);
/// The effect of buying an entry or a salvage order; it also charges the mana.
bool purchase(const GameObject& bought);
/// Lists the section anew: the next power, then the owned ones, oldest first.
void reorder();

// The market's section

void marketItem(MarketItem& row);
void updateItem(MarketItem& row);
void updateHeader();

} // namespace Power

} // namespace game
