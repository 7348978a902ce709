/*
 * Runs a fight against the clock on top of Wrangle's steps. onTaken fixes the time limit and the
 * multiple that picks the title, init starts the tick and shows the countdown, and updateTimers
 * redraws it until time is out and the stage steps back. caught and checkoutFromPool both fade the
 * countdown and stop the tick. The static button handlers move between fish and boss by changing
 * the player's level count and loading a new target.
 */
#include "game/model/Boss.h"

#include "game/Game.h"
#include "game/display/Btn.h"
#include "game/display/Meter.h"
#include "game/display/NiceText.h"
#include "game/display/hud/HudTop.h"
#include "game/model/Level.h"
#include "game/model/Player.h"
#include "game/model/Rules.h"
#include "game/util/GameSound.h"
#include "game/util/TWUtils.h"
#include "game/util/TWUtilsMotion.h"

namespace game {

namespace {

// The tick is known by this one name, which is why the static toggleTimer can stop it without a
// Boss at hand.
constexpr std::string_view TICK = "Boss.init updateTimers";

const char* titleOf(int bossMult) {
    static const std::map<int, const char*> titles{
        {2, "TINY"}, {4, "LITTLE"}, {6, "SMALL"}, {7, "MEDIUM"}, {rules::FINAL_BOSS, "FINAL"}};
    // at() throws for a multiple that is not listed, so a new value from rules::bossMult needs a
    // title here.
    return titles.at(bossMult);
}

void stepBackToFish() {
    Player::i().incLevelCount(-1);
    Wrangle::loadWrangle(true);
}

} // namespace

int Boss::getBossMult(int level) {
    return rules::bossMult(level);
}

void Boss::clickedFightButton() {
    Game& game = Game::i();
    Player& player = Player::i();
    const int lastFish = Level::fishPerLevel() - 1;
    if (game.wrangle->isBoss()) {
        // The second half of a double tap, while the buttons change places, is not a wish to leave.
        if (game._fightLeaveButton->touchable) {
            clickedLeaveFightButton();
        }
    } else if (player.level_count >= lastFish && game._fightButton->alpha > 0) {
        // Puts the count back to the last fish, so that the step forward starts from the same
        // place however high it was. With 10 fish per level, counts of 9 and 12 both start from 9.
        player.level_count = lastFish;
        player.incLevelCount();
        loadWrangle(true);
    } else {
        TWUtils::tweenUp(*game._fightButton);
    }
}

void Boss::clickedLeaveFightButton() {
    Game& game = Game::i();
    if (game.wrangle->isBoss() && game.wrangle->alive) {
        stepBackToFish();
        TWUtils::tweenDown(*game._fightButton);
    } else {
        TWUtils::tweenUp(*game._fightLeaveButton);
    }
}

void Boss::onTaken() {
    // Whole seconds, fixed for this fight: a multiplier of 1.25 gives 37.5, cut to 37.
    timer_secs = toInt32(30 * Player::i().getMultiplier("bossTime"));
    bossMult = getBossMult(Player::i().level);
}

void Boss::init() {
    TWUtils::delayIt(TICK, {*this, &Boss::updateTimers}, 0.1, {.repeat = 0, .kill = true});
    init_at = TWUtils::mtime();
    toggleTimer(1);
    NiceText::fancyTwoLine({.line_one = {titleOf(bossMult)}, .line_one_tildes = true});
    GameSound::sfx("eery");
    Wrangle::init();
}

void Boss::initHP() {
    Wrangle::initHP();
    // At least 1, so that a low multiplier cannot leave a boss without health. hp_orig takes the
    // scaled value too, so both start equal.
    hp = hp_orig = std::max(rules::scaled(hp, Player::i().getMultiplier("bossHealth")), 1.0);
}

void Boss::initGold() {
    Wrangle::initGold();
    gold = rules::scaled(gold, Player::i().getMultiplier("bossGold"));
}

void Boss::caught() {
    // Stopped first, so that the clock cannot run out on a boss already caught and send the player
    // back a fish.
    toggleTimer(0);
    GameSound::sfx("success_sfx1");
    TWUtils::shakeCamera({.repeatCount = 7, .strength = 5, .duration = 0.5});
    Player::i().boss_caught_total += 1;
    GameSound::sfxOneOf("caught_boss", 2);
    Wrangle::caught();
}

void Boss::checkoutFromPool() {
    toggleTimer(0);
    Wrangle::checkoutFromPool();
}

void Boss::toggleTimer(double alpha) {
    const HudTop& hud = HudTop::i();
    for (DisplayObject* piece : std::initializer_list<DisplayObject*>{
             hud._timerImg.get(), hud._timerMeter.get(), hud._timerText.get()}) {
        tweens().tween(*piece, 0.2, {.alpha = alpha});
    }
    if (alpha == 0) {
        TWUtils::removeDelayed(TICK);
    }
}

void Boss::updateTimers() {
    // A limit of 0 would also be the divisor of the ratio below.
    if (timer_secs == 0 || Game::i().vars.run_ended) {
        return;
    }
    const HudTop& hud = HudTop::i();
    // The clock is in milliseconds: 12000 ms into a fight of 30 s, 18 s are left and the meter
    // stands at 0.6.
    const double left = timer_secs - (TWUtils::mtime() - init_at.value_or(0)) / 1000;
    hud._timerMeter->setRatio(left / timer_secs);
    hud._timerText->setText(left > 0 ? base::fixedText(left, 1) : "0");
    if (left <= 0) {
        NiceText::fancyTwoLine(
            {.line_one = {"GOT AWAY"}, .line_two = {"OUT OF TIME", 30}, .height = 80});
        stepBackToFish();
    }
}

} // namespace game
