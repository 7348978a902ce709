/*
 * Decides what comes onto the line next and hands out the object for it. loadWrangle asks
 * chooseBoss once the stage count has reached the fish per stage, and falls back on chooseFish
 * when no boss comes of it. Both get their target through getFromPool, which reuses the objects in
 * the game's WranglePool by id. The choice is made first, then the old target leaves, and only
 * then does the new one join the group and start.
 */
#include "game/Game.h"
#include "game/display/Btn.h"
#include "game/model/Boss.h"
#include "game/model/Fish.h"
#include "game/model/Level.h"
#include "game/model/Player.h"
#include "game/model/Rare.h"
#include "game/model/Rules.h"
#include "game/util/TWUtils.h"
#include "game/util/TWUtilsMotion.h"

namespace game {

namespace {

constexpr std::size_t POOL_SIZE = 5;

std::shared_ptr<Wrangle> makeTarget(const std::string& id) {
    if (id.ends_with("bo")) {
        return std::make_shared<Boss>(id);
    }
    if (id.ends_with("ra")) {
        return std::make_shared<Rare>(id);
    }
    return std::make_shared<Fish>(id);
}

} // namespace

void Wrangle::loadWrangle(bool force) {
    Game& game = Game::i();
    std::shared_ptr<Wrangle> next;
    if (Player::i().level_count >= Level::fishPerLevel()) {
        next = chooseBoss(force);
    }
    if (!next) {
        // The leave button goes when a fish comes, also when a due boss is put off: on a stage of
        // one target it may still show from the fight just won, where the fight button now comes.
        if (game._fightLeaveButton->_obj.tweenDown) {
            TWUtils::tweenUp(*game._fightLeaveButton);
        }
        next = chooseFish();
    }

    // The pool keeps a target while it is showing, so next can be the very object in game.wrangle;
    // its old appearance has to end before the new one starts.
    if (game.wrangle) {
        game.wrangle->checkoutFromPool();
    }
    game.wrangle = game.wrangleGroup->addChild(next);
    next->init();
}

std::shared_ptr<Wrangle> Wrangle::chooseBoss(bool force) {
    Game& game = Game::i();
    Player& player = Player::i();
    const bool last = Boss::getBossMult(player.level) == rules::FINAL_BOSS;
    auto boss = getFromPool(player.getLevel().text(last ? "boss_id" : "mini_boss_id"));
    if (!force && boss->looksTooStrong()) {
        // Left at the threshold, the count would make the next unforced load try the boss again.
        player.incLevelCount(-1);
        TWUtils::tweenDown(*game._fightButton);
        return nullptr;
    }
    TWUtils::tweenDown(*game._fightLeaveButton);
    TWUtils::tweenUp(*game._fightButton);
    return boss;
}

std::shared_ptr<Wrangle> Wrangle::chooseFish() {
    if (Rare::isRare()) {
        return getFromPool("admiral_ra");
    }
    const Map& ids = Player::i().getLevel().get("fish_ids").entries();
    // The list is keyed by position as text, "0", "1" and so on, so three fish give an index from
    // 0 to 2.
    const int index = TWUtils::randInt(0, static_cast<int>(ids.size()) - 1);
    return getFromPool(ids.get(std::to_string(index)).toText());
}

bool Wrangle::looksTooStrong() const {
    constexpr double TAPS_PER_SECOND = 3;
    constexpr int SECONDS_IN_RESERVE = 5;
    Player& player = Player::i();
    const double perSecond =
        player.dmgTotal() * TAPS_PER_SECOND * player.getMultiplier("tapDamage") +
        player.rpsTotal() * player.getMultiplier("bossDamage");
    // With 60 damage a second from taps and 40 from the rest, a 30 second boss is passed over
    // above 100 * 25 = 2500 health.
    return rules::health(player.level, bossMult) >
           perSecond * (1.0 * timer_secs - SECONDS_IN_RESERVE);
}

std::shared_ptr<Wrangle> Wrangle::getFromPool(const std::string& targetId) {
    using Entry = GameVars::PooledTarget;
    auto& pool = Game::i().vars.WranglePool;
    auto entry = std::ranges::find(pool, targetId, &Entry::id);
    if (entry == pool.end()) {
        // The entry handed out longest ago makes room; if it is still showing, game.wrangle keeps
        // it alive.
        if (pool.size() == POOL_SIZE) {
            pool.erase(std::ranges::min_element(pool, {}, &Entry::time));
        }
        entry = pool.insert(pool.end(), {.id = targetId, .wrangle = makeTarget(targetId)});
    }
    entry->time = TWUtils::time();
    entry->wrangle->onTaken();
    return entry->wrangle;
}

} // namespace game
