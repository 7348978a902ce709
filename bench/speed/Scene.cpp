/*
 * Brings the running game into its busiest state and finds the places on the stage that a player
 * touches. The functions work on the game's global objects, so apart from makeBusy()'s player and
 * the plain target spot they need a game that has been built. Callers turn a found object into a
 * point with centreOf() and do the tapping themselves.
 */
#include "Scene.h"

#include "game/Game.h"
#include "game/TW.h"
#include "game/display/AlertPaper.h"
#include "game/display/Btn.h"
#include "game/display/MarketItem.h"
#include "game/display/hud/HudBottom.h"
#include "game/display/hud/HudTop.h"
#include "game/model/GameObject.h"
#include "game/model/Level.h"
#include "game/model/Player.h"
#include "game/model/Rules.h"
#include "game/model/Special.h"

#include <stdexcept>

namespace speed::scene {

using namespace game;

namespace {

/// Levels of every deckhand, and the upgrades that those levels have unlocked.
constexpr int HERO_LEVEL = 100;
constexpr int HERO_UPGRADES = 4;
/// A fish takes the deckhands about this long alone; the taps make it quicker.
constexpr double FISH_SECONDS = 3;

// Throws instead of giving null, so buyButton() and rowPicture() need the right section to be
// open.
MarketItem& row(const std::string& id) {
    MarketItem* found = HudBottom::i().currentRow(id);
    if (found == nullptr) {
        throw std::runtime_error("the open section of the market has no row " + id);
    }
    return *found;
}

} // namespace

void makeBusy(Player& player) {
    double rps = 0;
    for (GameObject* deckhand : Game::i().data.inOrder("Hero")) {
        player.data["Hero"][deckhand->id] = GameObject(
            {{"id", deckhand->id}, {"level", HERO_LEVEL}, {"upgrade_count", HERO_UPGRADES}});
        rps += rules::heroRps(deckhand->number("cost"), HERO_LEVEL, deckhand->number("number"));
    }
    int level = 1;
    // Picks the last level before health exceeds what the deckhands do in 3 seconds. At 10 a
    // second the limit is 30: with healths 25, 28 and 31 for levels 2, 3 and 4, it stops at 3.
    // Level 1 is the least, whatever its health.
    while (rules::health(level + 1) <= rps * FISH_SECONDS) {
        ++level;
    }
    player.level = player.level_max = level;
    player.level_count = 1;
}

Point targetSpot() {
    return {TW::STAGE_WIDTH / 2.0, TW::WRANGLE_Y};
}

Point centreOf(const DisplayObject& object) {
    const Rect place = object.stageBounds();
    return {place.x + place.width / 2, place.y + place.height / 2};
}

const DisplayObject& tab(const std::string& section) {
    return *HudBottom::i().btn_section.at(section);
}

const DisplayObject* showRow(const std::string& id) {
    MarketItem* found = HudBottom::i().currentRow(id);
    if (found != nullptr) {
        engine::ScrollContainer& list = *HudBottom::i().container;
        // The position is capped at the end of the list, since the last rows cannot be scrolled to
        // the top.
        list.setVerticalScrollPosition(std::min(found->y, list.maxVerticalScrollPosition()));
        list.validate();
    }
    return found;
}

const DisplayObject& buyButton(const std::string& id, int button) {
    MarketItem& item = row(id);
    // 0 is the row's main button and n the entry n - 1 of `btnx`, so 2 gives btnx[1]; at() throws
    // when there is no such button.
    return button == 0 ? *item.btn->face : *item.btnx.at(button - 1)->face;
}

const DisplayObject& rowPicture(const std::string& id) {
    return *row(id).img;
}

const DisplayObject& settingsIcon() {
    return *HudTop::i().settingsIcon;
}

const DisplayObject* popupCloseButton() {
    const auto popups = Game::i().alertLayer->childrenOf<AlertPaper>();
    // Searched from the last child back, so of several open popups the most recently placed one is
    // chosen.
    for (auto popup = popups.rbegin(); popup != popups.rend(); ++popup) {
        if ((*popup)->isOpen()) {
            return (*popup)->close_btn.get();
        }
    }
    return nullptr;
}

void giveGold() {
    Player::i().gold_balance = 1e80;
    // The rows are refreshed at once, so that they reflect the new balance before the next tap.
    HudBottom::i().updateItems();
}

void rain() {
    Special::makeItRain(1000 * Level::getBaseGold(Player::i().level));
}

void enterNextLocation() {
    Player& player = Player::i();
    // Jumps to the last level of the current range with its fish count already full, so that the
    // one added below takes the game over the border by its own path.
    player.level = toInt32(player.getLevel().number("to"));
    player.level_count = Level::fishPerLevel();
    player.incLevelCount(1);
}

} // namespace speed::scene
