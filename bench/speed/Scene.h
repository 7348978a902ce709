#pragma once

#include "game/Prelude.h"

namespace game {
class Player;
}

/// The game's busiest scene, made with its own model: every deckhand hired, the market open on
/// the deckhands, a rain of gold that never stops and ten taps a second on the target. What each
/// way of running the game shares: the record to start from and the places to touch.
namespace speed::scene {

constexpr double TAPS_PER_SECOND = 10;
/// A rain lasts this long, so one follows the other.
constexpr double RAIN_SECONDS = 5;

/// Hires the whole roster into the record, and puts the player where a target takes a moment.
/// It shows from the next start of the game root.
void makeBusy(game::Player& player);

/// Where the target on the line is touched, in stage coordinates.
engine::Point targetSpot();
engine::Point centreOf(const engine::DisplayObject& object);

/// The tab of a section of the market: "Skill", "Hero", "Power" or "Special".
const engine::DisplayObject& tab(const std::string& section);
/// Scrolls the open section so that the row shows; null when it has none.
const engine::DisplayObject* showRow(const std::string& id);
/// The buy button of a row, or its x10 (1) or x100 (2) button.
const engine::DisplayObject& buyButton(const std::string& id, int button = 0);
const engine::DisplayObject& rowPicture(const std::string& id);
const engine::DisplayObject& settingsIcon();
/// Of the popup on top; null when none is open.
const engine::DisplayObject* popupCloseButton();

/// Gives the player more gold than the market could ask, and lets the market see it.
void giveGold();
void rain();
/// Moves the player to the last target of the location's last level, and past it, as catching
/// that boss would.
void enterNextLocation();

} // namespace speed::scene
