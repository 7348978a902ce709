#pragma once

namespace game {

class GameObject;
class MarketItem;

/// The skills' part in buying and in the market. The group also holds the player's own tap and the
/// prestige, which ends a run for mana. Using a skill is `HudSkill`'s business.
namespace Skill {

inline constexpr const char* TAP = "0_sk";
inline constexpr const char* PRESTIGE = "7_sk";

/// The effect of buying an entry or a prestige order. Returns whether a level was bought.
bool purchase(const GameObject& bought);

/// Makes every skill ready. One that is in use keeps its effect to the end.
void clearCooldowns();
/// The time until all are ready, added up, in whole minutes.
int totalCooldownTime();

/// Resets the run, saves the reset together with the award, and has the game root rebuilt. If that
/// cannot be saved, nothing is reset and nothing awarded.
void prestige(const GameObject& order);
/// Lets the award that is owed rain down on the new run.
void payPrestigeAward();

// The market's section

void marketItem(MarketItem& row);
void updateItem(MarketItem& row);
void updateHeader();

} // namespace Skill

} // namespace game
