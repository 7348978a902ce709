/*
 * Builds the head of the screen in two steps and pays out the gold that the deckhands earned
 * offline. init must come first, because createIcons takes positions from the gold icon and the
 * timer meter. The chest's state lives in the player's passive_stats: passiveGoldIconCheck turns
 * it into an alpha, and the click handler reads that alpha to decide whether there is something to
 * collect. Methods that touch the icons check for null where they may run before createIcons.
 */
#include "game/display/hud/HudTop.h"

#include "game/Game.h"
#include "game/TW.h"
#include "game/display/Gold.h"
#include "game/display/hud/HudAchievements.h"
#include "game/display/hud/HudSettings.h"
#include "game/model/Level.h"
#include "game/model/Player.h"
#include "game/model/Rules.h"
#include "game/model/Wrangle.h"
#include "game/util/TWUtils.h"

#include <fmt/core.h>

#include <cmath>

namespace game {

namespace {

constexpr double MIDDLE = TW::STAGE_WIDTH / 2.0;

// The action fires at the beginning of a touch, so moving or lifting the finger does not repeat
// it.
std::shared_ptr<GameImage> addIcon(std::string_view texture, Point place, const Action& onClick) {
    auto icon = Game::i().add<GameImage>(texture, place.x, place.y);
    icon->touchable = true;
    icon->touched.listen({*icon, [onClick](TouchEvent& event) {
                              if (event.began() != nullptr) {
                                  onClick();
                              }
                          }});
    return icon;
}

} // namespace

// Pieces are placed from the bounds of those made before them, so the order of creation matters.
void HudTop::init() {
    _levelText = add<NiceText>(80, 10, "", 26, Font::HudTop,
                               TextOptions{.i18n_id = "HudTop_level",
                                           .align = TextAlign::Center,
                                           .centerVertically = true,
                                           .width = TW::STAGE_WIDTH - 160,
                                           .height = 36});
    Level::levelTextUpdate();

    _goldImg = add<GameImage>("gold");
    _goldImg->centerPivot();
    // With the pivot in the centre, half the width is added to put the left edge at MIDDLE - 45:
    // an icon 30 wide is centred at MIDDLE - 30.
    _goldImg->moveTo(MIDDLE - 45 + _goldImg->width() / 2, 63);
    _gold_balanceText = add<NiceText>(_goldImg->bounds().right() + 6, 51,
                                      TWUtils::nf(Player::i().gold_balance), 20, Font::HudTop);

    meter = add<Meter>("gauge", Meter::Texts::Target);
    meter->moveTo(roundHalfUp(MIDDLE - meter->width() / 2), 82);
    _fishCountImg = add<GameImage>("miny_fish", meter->bounds().right() + 8, meter->y - 15);
    _level_countText = add<NiceText>(_fishCountImg->bounds().right() + 7, _fishCountImg->y + 2, "",
                                     20, Font::HudTop);
    showLevelCount();

    _timerMeter = add<Meter>("gauge2", Meter::Texts::None);
    // The height is read before the scaling below, so the offset counts the unscaled gauge: one 20
    // high is placed 25 below the health meter's y.
    _timerMeter->moveTo(meter->x, meter->y + _timerMeter->height() + 5);
    _timerMeter->scaleY = 0.5;
    _timerText = add<NiceText>(meter->x - 70, meter->y - 2, "30", 20, Font::HudTop);
    _timerImg = add<GameImage>("clock", _timerText->x - 24, meter->y);
    // Hidden, not left out, so that the pieces exist when a countdown is to be shown.
    _timerMeter->alpha = _timerText->alpha = _timerImg->alpha = 0;
}

void HudTop::createIcons() {
    Game& game = Game::i();
    passiveGoldIcon =
        addIcon("treasure_chest", {5, _timerMeter->y}, {*this, &HudTop::onPassiveGoldIconClick});
    passiveGoldIconCheck();

    settingsIcon = addIcon("settings-icon", {40, 14}, {*this, [] { HudSettings::i().open(); }});
    achievementsIcon =
        addIcon("achievements-icon", {0, 14}, {*this, [] { HudAchievements::i().open(); }});
    // The x of 0 above was provisional: the width is known once the icon exists, and its right
    // edge then stands 40 from the stage's edge.
    achievementsIcon->x = TW::STAGE_WIDTH - 40 - achievementsIcon->width();
    achievementsIconText = game.add<NiceText>(achievementsIcon->x + 7, achievementsIcon->y + 3, "0",
                                              14, Font::MarketItem,
                                              TextOptions{.color = 0xC14646,
                                                          .align = TextAlign::Center,
                                                          .width = achievementsIcon->width() - 14,
                                                          .height = 17});
    // Has to follow the badge's creation, without which it returns 0 and sets nothing.
    checkAchievements();

    _pearlContainer = game.add<HudCounter>("pearl", _goldImg->y, Player::i().pearl_balance, false);
    _manaContainer =
        game.add<HudCounter>("mana-solo-with-border", _goldImg->y, Player::i().mana_balance, true);
    // The same text objects that the counters hold, so writing to them changes the counters.
    _pearlText = _pearlContainer->text;
    _manaText = _manaContainer->text;
}

void HudTop::showLevelCount() {
    _level_countText->setText(fmt::format("{}/{}", Player::i().level_count, Level::fishPerLevel()));
}

// Before createIcons it returns 0 whatever is ready to hand in, since it stops at the missing
// badge.
int HudTop::checkAchievements() {
    if (!achievementsIconText) {
        return 0;
    }
    HudAchievements& popup = HudAchievements::i();
    const int ready = popup.handInCount();
    achievementsIconText->setText(ready);
    achievementsIconText->alpha = ready > 0 ? 1 : 0;
    // The list is redrawn just while the popup is fully shown.
    if (popup.alpha == 1) {
        popup.update();
    }
    return ready;
}

void HudTop::passiveGoldIconCheck() {
    const auto& chest = i().passiveGoldIcon;
    if (!chest) {
        return;
    }
    // Ends the earlier pulse first; otherwise repeated calls would pile up tweens, and an old one
    // could bring an emptied chest back into view.
    tweens().cancelTweens(*chest);
    const bool waiting = Player::i().attached.get("passive_stats")["gold"].toNumber() > 0;
    // The pulse runs between 0.2 and 1, so an alpha of exactly 0 stands for an empty chest, which
    // is what onPassiveGoldIconClick tests.
    chest->alpha = waiting ? 0.2 : 0;
    if (waiting) {
        tweens().tween(*chest, 0.8, {.alpha = 1, .ease = Ease::quadOut(), .yoyo = true});
    }
}

void HudTop::onPassiveGoldIconClick() {
    // The empty chest still takes its touches, and does nothing with them.
    if (passiveGoldIcon->alpha == 0) {
        return;
    }
    Player& player = Player::i();
    // Taken before the erase, since the payout below still reads its figures.
    const Value waiting = player.attached.get("passive_stats");
    // A missing or negative figure counts as 0, and a huge one is kept finite, so the totals below
    // do not shrink or become infinite.
    const auto figure = [&](const char* key) {
        return base::clampFinite(std::max(waiting[key].toNumberOrZero(), 0.0));
    };
    // Removed before anything can save, or it could be collected again.
    player.attached.erase("passive_stats");
    // Sets the chest's alpha to 0, so a second touch returns at the top.
    passiveGoldIconCheck();

    const double gold = rules::scaled(figure("gold"), player.getMultiplier("deckhandGold"));
    // The coins show the length of the absence, not the amount of gold: 2 hours are held at the
    // lower limit of 0.3 and give 6, 12 hours give 10, and a day or more gives 20.
    const double coins = std::ceil(20 * std::clamp(figure("secs") / 86'400, 0.3, 1.0));
    Gold::spawn(gold, toInt32(coins), 1, PickupSource::of(*passiveGoldIcon), true);
    player.boss_caught_total += figure("boss_caught");
    player.fish_caught_total += figure("fish_caught");

    if (const int steps = toInt32(figure("level_count")); steps > 0) {
        // A boss that is already caught keeps its win.
        Game::i().wrangle->finishCatch();
        player.incLevelCount(steps, false);
        // Loaded after the count has moved on, so that the new target belongs to the stage
        // reached.
        Wrangle::loadWrangle(true);
    }

    const std::string away = TWUtils::niceTime(figure("secs"), {.depth = 1, .shortNames = true});
    NiceText::alert({.id = "Alert_deckhands_fished",
                     .keys = {{"GOLD", "+" + TWUtils::nf(gold)}, {"HRS", away}}},
                    ToastStyle::Gold, {.duration = 8, .delay = 1, .font_size = 18});
    // Comes last, so this save holds the chest's removal, the catch totals and the new stage.
    player.saveUser(true);
}

} // namespace game
