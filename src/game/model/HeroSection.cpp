/*
 * Fills the deckhands' rows and the header of the market. A row gets its full set of upgrade
 * badges once, when it is built, and later updates only pass the player's upgrade count to those
 * badges. The picture and colour of a badge follow from its upgrade number alone, apart from the
 * entry's place in the roster.
 */
#include "game/TW.h"
#include "game/display/MarketItem.h"
#include "game/display/UpgradeBadge.h"
#include "game/display/hud/HudBottom.h"
#include "game/model/Hero.h"
#include "game/model/Player.h"
#include "game/util/TWUtils.h"
#include "game/util/TWUtilsMotion.h"

#include <fmt/core.h>

namespace game {

namespace {

constexpr int UPGRADES = TW::UPGRADE_LEVELS.size();
/// From this place in the roster on, deckhands share their badges.
constexpr double FIRST_ANCIENT = 7;

} // namespace

void Hero::marketItem(MarketItem& row) {
    const NiceText& level = row.addLevelLine(MarketItem::DETAILS);
    for (int upgrade = 1; upgrade <= UPGRADES; ++upgrade) {
        // Badges stand 24 apart under the level line, so the third is 48 to the right of the
        // first.
        row.bottomSpriteContainer->add<UpgradeBadge>(row.asset, upgrade)
            ->moveTo(level.x + 24 * (upgrade - 1), level.y + level.textHeight() + 1);
    }
    row.openDetailOnTap();
    row.marketItemRPSDynamic = row.addLine({236, level.y}, "{RPS}: 0", {.color = palette::ORANGE});
}

void Hero::updateItem(MarketItem& row) {
    // A deckhand without a record leaves the badges as they were built.
    if (const GameObject* record = row.player_obj()) {
        for (const auto& badge : row.bottomSpriteContainer->childrenOf<UpgradeBadge>()) {
            badge->update(record->upgradeCount());
        }
    }
}

void Hero::updateHeader() {
    Player& player = Player::i();
    HudBottom::i().header->show("{RPS (Reels Per Second)}", TWUtils::nf(player.rpsTotal()),
                                TWUtils::nf(player.gold_balance), "gold");
}

std::string Hero::badgePicture(const GameObject& entry, int upgrade) {
    return fmt::format("{}_{}", entry.number("number") >= FIRST_ANCIENT ? "ancient_he" : entry.id,
                       upgrade);
}

Color Hero::badgeColor(int upgrade) {
    // Green rises over the first half and red falls over the second. With four upgrades, the first
    // is red with half green, the second yellow, the third green with half red, the last pure
    // green.
    const double percent = roundHalfUp(100.0 * upgrade / UPGRADES);
    const double red = percent <= 50 ? 255 : 255 * (1 - 2 * (percent - 50) / 100);
    const double green = percent <= 50 ? 255 * 2 * percent / 100 : 255;
    return TWUtils::combineRGB(toInt32(red), toInt32(green), 0);
}

} // namespace game
