/*
 * Sells skill levels, resets cooldowns and fills the skills' market rows. purchase() either raises
 * a level in the player's record or hands over to prestige(), which SkillPrestige.cpp defines.
 * clearCooldowns() and totalCooldownTime() both walk the owned skills, one writing started_at and
 * the other adding up the seconds.
 */
#include "game/model/Skill.h"

#include "game/Game.h"
#include "game/display/MarketItem.h"
#include "game/display/ParticleImage.h"
#include "game/display/PrestigeDetail.h"
#include "game/display/hud/HudBottom.h"
#include "game/display/hud/HudStats.h"
#include "game/model/Avatar.h"
#include "game/model/Player.h"
#include "game/util/TWUtils.h"

#include <cmath>

namespace game::Skill {

bool purchase(const GameObject& bought) {
    if (bought.id == PRESTIGE) {
        // An order with an award above 0 carries the prestige out; without one, the purchase just
        // opens the detail paper.
        if (bought.number("prestige") > 0) {
            prestige(bought);
        } else {
            AlertPaper::open<PrestigeDetail>();
        }
        return false;
    }

    // The lookup creates the record on a first purchase, which is why the id is written as well.
    GameObject& record = Player::i().data["Skill"][bought.id];
    record.id = bought.id;
    record.fields["level"] = record.level() + 1;
    ParticleImage::celebrate(Game::i().avatar->waitingMC->stageBounds());
    HudStats::i().addHudSkills();
    return true;
}

void clearCooldowns() {
    for (const OwnedItem& skill : Player::i().owned("Skill")) {
        if (skill.record.get("started_at")) {
            skill.record.fields["started_at"] = 0;
        }
    }
    Player::i().saveUser(true);
}

int totalCooldownTime() {
    double seconds = 0;
    for (const OwnedItem& skill : Player::i().owned("Skill")) {
        seconds += skill.record.getCooldownSecs();
    }
    // 61 seconds make 2 minutes. The bound comes before the cast, because casting a double beyond
    // int's range is undefined.
    return static_cast<int>(
        std::min<double>(std::ceil(seconds / 60), std::numeric_limits<int>::max()));
}

void marketItem(MarketItem& row) {
    NiceText& level = row.addLevelLine(MarketItem::DETAILS);
    const Point below{level.x, level.y + level.textHeight()};
    if (!row.asset.get("desc")) {
        row.marketItemRPSDynamic = row.addLine(below, "{DMG}: 0", {.color = palette::ORANGE});
        return;
    }

    const bool isPrestige = row.asset.id == PRESTIGE;
    // The prestige hides its level line further down, so its description takes that line's place.
    row.addDescription(isPrestige ? MarketItem::DETAILS : below,
                       {.color = palette::ORANGE, .width = 250, .height = isPrestige ? 40 : 18});
    if (isPrestige) {
        row.btn->face->filter = Game::cachedFilter(Game::Filter::Hue, 0.85);
        row.btn->hidePrice();
        level.visible = false;
    }
}

void updateItem(MarketItem& row) {
    if (row.marketItemDMG) {
        row.marketItemDMG->updateTextI18n();
    }
}

void updateHeader() {
    Player& player = Player::i();
    HudBottom::i().header->show("{Tap Damage}", TWUtils::nf(player.dmgTotal()),
                                TWUtils::nf(player.gold_balance), "gold");
}

} // namespace game::Skill
