/*
 * Runs one target on the stage, from its drop-in to the fade after its catch. init() builds a
 * swimming and a scared clip that trade places, damage() lowers hp and calls caught() at 0, and
 * the end of the fade leads through fadedOut() to the next target. Two flags gate this path: hits
 * are ignored until ready is set at the end of the drop, and hp stays put once alive is false.
 */
#include "game/model/Wrangle.h"

#include "game/Game.h"
#include "game/TW.h"
#include "game/display/Gold.h"
#include "game/display/Meter.h"
#include "game/display/NiceText.h"
#include "game/display/hud/HudStats.h"
#include "game/display/hud/HudTop.h"
#include "game/model/Level.h"
#include "game/model/Player.h"
#include "game/model/Rules.h"
#include "game/util/GA.h"
#include "game/util/GameSound.h"
#include "game/util/TWUtils.h"
#include "game/util/TWUtilsMotion.h"

#include <cmath>
#include <utility>

namespace game {

namespace {

constexpr double DROP_TIME = 0.4;
constexpr double FADE_TIME = 0.4;
constexpr int COINS = 4;

double multiplier(std::string_view name) {
    return Player::i().getMultiplier(name);
}

} // namespace

std::shared_ptr<NiceText> Wrangle::createDmgText() {
    return Game::i().wrangleFlyingTextContainer->add<NiceText>(
        0, 0, "0", 20, Font::FlyingText,
        TextOptions{.color = 0xFF9321, .align = TextAlign::Center});
}

void Wrangle::init() {
    const GameObject* entry = Game::i().data.find(type, id);
    const double fps = entry != nullptr && entry->number("fps") > 0 ? entry->number("fps") : 24;
    const auto addClip = [&](const char* motion) {
        auto clip = add<GameMovieClip>(id + motion, fps);
        clip->pivotX = roundHalfUp(clip->width() / 2);
        clip->pivotY = roundHalfUp(clip->height() / 2);
        return clip;
    };
    swimmingMC = addClip("/swimming_");
    x_orig = roundHalfUp(TW::STAGE_WIDTH * 0.5);
    y_orig = TW::WRANGLE_Y;
    swimmingMC->moveTo(x_orig, y_orig);
    // The scared picture waits off the stage to the right until a tap calls it in.
    scaredMC = addClip("/scared_");
    x2_orig = TW::STAGE_WIDTH + 2 * scaredMC->width();
    y2_orig = TW::WRANGLE_Y;
    scaredMC->moveTo(x2_orig, y2_orig);
    frameClock().add(*swimmingMC);
    swimmingMC->play();

    alive = true;
    isScared = false;
    // initHP() has to come before initGold(), because the gold is reckoned from hp.
    initHP();
    initGold();
    HudTop::i().meter->init(*this);

    // The clip starts transparent and 100 above its place; ready turns true when it has landed.
    swimmingMC->alpha = 0;
    swimmingMC->y -= 100;
    tweens().tween(
        *swimmingMC, DROP_TIME,
        {.y = TW::WRANGLE_Y, .alpha = 1, .ease = Ease::backOut(4), .onComplete = {*this, [this] {
                                                                                      ready = true;
                                                                                  }}});
}

void Wrangle::checkoutFromPool() {
    ready = false;
    // With the clips go their tweens, so nothing of this appearance acts on the next target.
    swimmingMC->dispose();
    scaredMC->dispose();
    removeFromParent();
}

double Wrangle::getHp() const {
    return rules::health(level, bossMult);
}

double Wrangle::getGold() const {
    return rules::gold(hp, level, bossMult, multiplier("goldAmount"));
}

void Wrangle::initHP() {
    level = Player::i().level;
    hp = hp_orig = getHp();
}

void Wrangle::initGold() {
    // A multiplier of 1.005 gives 5 chances in 1000; a multiplier of 1 gives none and skips the
    // roll.
    const double chance = roundHalfUp((multiplier("goldAmount10x") - 1) * 1000);
    const bool tenfold = chance > 0 && TWUtils::randInt(1, 1000) <= chance;
    gold = rules::scaled(getGold(), tenfold ? 10 : 1);
    piecesMult = tenfold ? 2 : 1;
}

void Wrangle::damage(double amount, bool countAsTap) {
    if (!ready || Game::i().vars.run_ended) {
        return;
    }
    // An amount of 0 is the sign of a tap, whose damage is worked out here; any other amount is
    // taken as passed.
    const bool tap = amount == 0;
    bool critical = false;
    if (tap) {
        amount = std::ceil(Player::i().dmgTotal());
        critical = rollCritical(amount);
    }
    if (tap || countAsTap) {
        // Recorded before the boss factor and the limit to hp, so the entry holds the strength of
        // the hit and not its effect.
        HudStats::i().last_RPS[TWUtils::mtime()] = amount;
    }
    if (isBoss()) {
        amount = rules::scaled(amount, multiplier("bossDamage"));
    }
    if (tap && alive) {
        showScared();
    }
    // The coin leaves from the scared picture, which the tap has just called onto the target.
    if (const double goldTap = Player::getTempMultiplier("goldTap");
        tap && !countAsTap && goldTap > 1) {
        Gold::spawn(base::clampFinite(gold * goldTap), 1, 0, PickupSource::of(*scaredMC));
    }
    // By this point a tap during the fade has already entered last_RPS and may have thrown a
    // goldTap coin, but it deals no damage.
    if (!alive) {
        return;
    }

    // With 5 hp left, a hit of 12 deals 5: hp stops at 0 and the meter moves by the same 5. The
    // number that flies up for a tap is still 12.
    const double dealt = std::clamp(amount, 0.0, hp);
    hp -= dealt;
    HudTop::i().meter->juice(-dealt);
    if (hp <= 0) {
        caught();
    }
    if (tap) {
        showDamageNumber(amount, critical);
        // squash() cancels the scared clip's tweens. After a catch that would include the fade,
        // and with it the step to the next target.
        if (alive) {
            squash();
        }
    }
}

bool Wrangle::rollCritical(double& amount) {
    // A multiplier of 1.05 makes the rolls 1 to 5 out of 100 critical.
    if (TWUtils::randInt(1, 100) > roundHalfUp((multiplier("criticalChance") - 1) * 100)) {
        return false;
    }
    amount = base::clampFinite(std::ceil(amount * multiplier("criticalDamage")));
    Player::i().crit_total += 1;
    GameSound::sfx("sword_ching");
    TWUtils::shakeCamera({.repeatCount = 3, .strength = 3, .duration = 0.2});
    return true;
}

void Wrangle::caught() {
    GA::i().trackEvent("Caught", type, id, 1);
    alive = false;
    showScared();
    tweens().cancelTweens(*scaredMC);
    tweens().tween(
        *scaredMC, FADE_TIME,
        {.alpha = 0, .ease = Ease::cubicOut(), .onComplete = {*this, &Wrangle::fadedOut}});
    // A fish leaves 4 coins and a final boss 10, each times piecesMult.
    Gold::spawn(gold, std::max(COINS, bossMult) * piecesMult, FADE_TIME + 0.2,
                PickupSource::of(*scaredMC));
}

void Wrangle::finishCatch() {
    if (ready && !alive) {
        fadedOut();
    }
}

void Wrangle::fadedOut() {
    if (Game::i().vars.run_ended) {
        return;
    }
    // The stage may have changed its size during the fight. The level still rises with a boss,
    // and with nothing else.
    Player& player = Player::i();
    const int size = Level::fishPerLevel();
    // If the stage shrinks from 10 to 8 while the counter stands at 9, a caught fish sets it to 7
    // before incLevelCount(), so it cannot count as the boss.
    player.level_count = isBoss() ? size : std::min(player.level_count, size - 1);
    player.incLevelCount();
    loadWrangle();
}

void Wrangle::showScared() {
    // A second call must do nothing: the swimming clip is off the stage by then, and the scared
    // one would be moved out after it.
    if (std::exchange(isScared, true)) {
        return;
    }
    scaredMC->moveTo(swimmingMC->x, swimmingMC->y);
    swimmingMC->moveTo(x2_orig, y2_orig);
    swimmingMC->stop();
}

void Wrangle::showSwimming() {
    if (!alive) {
        return;
    }
    swimmingMC->moveTo(x_orig, y_orig);
    swimmingMC->play();
    scaredMC->moveTo(x2_orig, y2_orig);
    isScared = false;
}

void Wrangle::squash() {
    // A further tap restarts the squash, so the return to the swimming clip waits for the last
    // one.
    tweens().cancelTweens(*scaredMC);
    tweens().timeline(
        *scaredMC,
        {{0.05, {.scale = 0.8, .rotation = TWUtils::randLook(-20, 20)}},
         {0.1, {.scale = 1, .rotation = 0, .onComplete = {*this, &Wrangle::showSwimming}}}});
}

void Wrangle::showDamageNumber(double amount, bool critical) const {
    const auto number = Game::i().dmgTextPool->checkOut();
    // With no text free in the pool the number is left out; the hit itself has already counted.
    if (!number) {
        return;
    }
    number->moveTo(0, roundHalfUp(TW::WRANGLE_Y - scaredMC->height() * 0.4));
    number->setText(TWUtils::nf(amount));
    number->setDesignSize(critical ? 40 : 20);
    number->fly(
        {.onComplete = {*number, [&text = *number] { Game::i().dmgTextPool->checkIn(text); }}});
}

} // namespace game
