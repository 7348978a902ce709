/*
 * Shows the current location with its background and piers, and answers questions about the level.
 * A new location is laid over the old one and fades in before the old one is disposed of. Piers
 * are added on demand, both when a location loads and when a deckhand's sprite is created, so that
 * step can be repeated freely.
 */
#include "game/model/Level.h"

#include "game/Game.h"
#include "game/TW.h"
#include "game/display/NiceText.h"
#include "game/display/hud/HudTop.h"
#include "game/model/Player.h"
#include "game/model/Rules.h"

#include <fmt/core.h>

namespace game {

namespace {

std::string currentArt() {
    const GameObject& location = Player::i().getLevel();
    return location.get("asset_override") ? location.text("asset_override") : location.id;
}

} // namespace

Level::Level() : art(currentArt()) {
    const auto background = add<GameImage>(art);
    // Setting the width fixes scaleX; copying it to scaleY keeps the picture's proportions. The
    // background must stay the first child, because loadLevel reaches it that way.
    background->setWidth(TW::STAGE_WIDTH);
    background->scaleY = background->scaleX;
}

void Level::loadLevel() {
    Game& game = Game::i();
    Sprite& layer = *game.levelLayer;
    game.level = layer.add<Level>();
    game.level->addPiersForHeroes();

    // Blending a whole screen costs, so a background is drawn without once nothing shows through.
    const auto makeOpaque = [&level = *game.level] {
        level.children().front()->blendMode = engine::BlendMode::None;
    };
    // With at most two children in the layer, the new location shows at once and nothing is
    // removed.
    if (layer.children().size() <= 2) {
        makeOpaque();
        return;
    }
    game.level->alpha = 0;
    tweens().tween(*game.level, 0.2,
                   {.alpha = 1, .onComplete = {*game.level, [&layer, makeOpaque] {
                                                   makeOpaque();
                                                   DisplayPtr(layer.children().front())->dispose();
                                               }}});
}

int Level::fishPerLevel() {
    return rules::stageSize(Player::i().getMultiplier("fishPerStage"));
}

double Level::getBaseGold(int level) {
    double& gold = Game::i().vars.base_gold[level];
    // 0 marks a level not yet worked out. Once filled, the amount stays as it is even if the gold
    // multiplier changes later.
    if (gold == 0) {
        gold = rules::gold(rules::health(level), level, 0, Player::i().getMultiplier("goldAmount"));
    }
    return gold;
}

void Level::levelTextUpdate() {
    HudTop::i()._levelText->setI18nKeys({{"asset_id", currentArt()}, {"N", Player::i().level}});
}

void Level::addPiersForHeroes() {
    for (const OwnedItem& deckhand : Player::i().owned("Hero")) {
        const double row = deckhand.entry.number("pier");
        const bool left = static_cast<bool>(deckhand.entry.get("left"));
        // Only rows 1 and 2 have piers. The failed insert skips a row and side already built, so
        // deckhands who share a pier add it once.
        if ((row != 1 && row != 2) || !piers.emplace(toInt32(row), left).second) {
            continue;
        }
        // The height follows the same formula as in Hero::place, less 20. The stored art keeps
        // piers matched to this background even after the player's location has changed.
        const auto pier =
            add<GameImage>(fmt::format("pier{}_{}", toInt32(row), art), left ? 0 : TW::STAGE_WIDTH,
                           roundHalfUp(row * TW::PIER_HEIGHT + TW::PIER_Y) - 20);
        pier->scaleX = left ? 1 : -1;
    }
}

} // namespace game
