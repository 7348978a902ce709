/*
 * Moves the player through stages, levels and locations, counts the days played, and works out
 * what the deckhands earned during an absence. A step changes the counters first, and then the
 * HUD, the "LevelChanged" event and the new location follow from the result. Gold for an absence
 * is not credited here: it gathers in the attached "passive_stats", and paidUntil marks the time
 * already paid for.
 */
#include "base/Unicode.h"
#include "game/Game.h"
#include "game/TW.h"
#include "game/display/NiceText.h"
#include "game/display/hud/HudTop.h"
#include "game/model/Level.h"
#include "game/model/Player.h"
#include "game/model/Rules.h"
#include "game/util/TWEvent.h"
#include "game/util/TWUtils.h"
#include "platform/Clock.h"

namespace game {

namespace {

constexpr double SHORTEST_ABSENCE = 30;
/// The chest tells of no longer a time than this for one absence, though it pays for all of it.
constexpr double LONGEST_RECORDED_ABSENCE = 3 * 86'400;

void enterLocation(const GameObject& location) {
    Level::loadLevel();
    if (!location.get("asset_override")) {
        NiceText::fancyTwoLine({
            .line_one = {"{UNLOCKED}", 0.5, true},
            .line_two = {base::toUpper(location.nameI18n(), Game::i().lang), 0.5, true},
            .backdrop = BannerOptions::Backdrop::Black,
            .duration = 2,
        });
    }
}

} // namespace

void Player::incLevelCount(int steps, bool mayAdvance) {
    if (steps == 0) {
        return;
    }
    const int size = Level::fishPerLevel();
    const int oldLevel = level;
    const GameObject& oldLocation = getLevel();

    // Steps back, and steps that may not advance, stay within the level and stop one short of the
    // stage's size, where the boss would come. With a size of 10, a count of 8 and 3 steps, the
    // count ends at 9.
    if (steps < 0 || !mayAdvance) {
        level_count = toInt32(std::min(1.0 * level_count + steps, size - 1.0));
    } else {
        for (int step = 0; step < steps; ++step) {
            // The count runs up to the size itself before the level rises. With a size of 10, two
            // steps from 9 lead to 10 and then to 1 in the next level.
            if (level_count < size) {
                ++level_count;
            } else {
                level_count = 1;
                level = toInt32(level + 1.0);
                level_max = std::max(level_max, level);
            }
        }
    }

    HudTop::i().showLevelCount();
    if (level != oldLevel) {
        Level::levelTextUpdate();
        TWEvent::dispatch("LevelChanged");
    }
    // getLevel returns references to the catalogue's own objects, so comparing addresses tells
    // whether the location changed.
    if (const GameObject& location = getLevel(); &location != &oldLocation) {
        enterLocation(location);
    }
}

// Both ends of a location's range belong to it. A level outside all ranges gets the first
// location, so the catalogue needs at least one.
const GameObject& Player::getLevel() const {
    const auto locations = Game::i().data.inOrder("Level");
    const auto found = std::ranges::find_if(locations, [this](const GameObject* each) {
        return each->number("from") <= level && level <= each->number("to");
    });
    return found != locations.end() ? **found : *locations.at(0);
}

// Counts a day once, and a clock set back to an earlier day counts nothing. One second before
// today's start lies in yesterday, whose own start is the limit for an unbroken run: c_days goes
// from 4 to 5 then, and back to 1 after a missed day.
bool Player::dailyLoginBonus() {
    const int today = TWUtils::getDayStart();
    if (last_day_seen >= today) {
        return false;
    }
    // By the calendar: a day has 23 or 25 hours when summer time begins or ends.
    const bool playedYesterday = last_day_seen >= host().clock.dayStart(today - std::int64_t{1});
    days_seen = toInt32(days_seen + 1.0);
    c_days = playedYesterday ? toInt32(c_days + 1.0) : 1;
    last_day_seen = today;
    return true;
}

bool Player::determinePassiveGold() {
    const int now = TWUtils::time();
    // Time counts from the later of the last save and the last payment, so no stretch is paid for
    // twice.
    const double away = 1.0 * now - std::max(last_save, paidUntil);
    if (last_save == 0 || away < SHORTEST_ABSENCE || rpsTotal() == 0) {
        return false;
    }
    const rules::Haul haul =
        rules::offlineHaul(level, level_count, rpsTotal(), away, getMultiplier("goldAmount"));

    Value& waiting = attached["passive_stats"];
    // Without gold waiting, the old figures are cleared before the new ones go in. Otherwise the
    // hauls of several absences add up until they are collected.
    if (!waiting["gold"]) {
        waiting = Map();
    }
    const auto add = [&](const char* key, double amount) {
        Value& sum = waiting.ensureMap()[key];
        sum = base::clampFinite(sum.toNumberOrZero() + amount);
    };
    add("gold", haul.gold);
    add("fish_caught", haul.fish_caught);
    add("boss_caught", haul.boss_caught);
    add("levels", haul.levels);
    add("level_count", haul.level_count);
    // The limit holds for each absence, not for the sum: two absences of four days are recorded as
    // six days.
    add("secs", std::min(away, LONGEST_RECORDED_ABSENCE));

    paidUntil = now;
    saveUser(true);
    HudTop::passiveGoldIconCheck();
    return true;
}

} // namespace game
