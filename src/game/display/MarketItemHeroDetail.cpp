/*
 * Lays out a deckhand's popup from the top down: the head, the level, the RPS, then one row for
 * each entry of TW::UPGRADE_LEVELS. addHead has to come first, because the rest takes its position
 * from img and name_text. The player's record is looked up once, at construction; when it is null,
 * level and RPS read 0 and each upgrade counts as locked.
 */
#include "game/display/MarketItemHeroDetail.h"

#include "game/TW.h"
#include "game/display/Palette.h"
#include "game/model/GameObject.h"
#include "game/model/Hero.h"
#include "game/util/Language.h"
#include "game/util/TWUtils.h"
#include "game/util/TWUtilsMotion.h"

namespace game {

namespace {

constexpr double FIRST_UPGRADE_TOP = 95;
constexpr double UPGRADE_SPACING = 55;
constexpr double ICON_SIZE = 50;
constexpr Color EFFECT = 0x5C5C4E;

} // namespace

MarketItemHeroDetail::MarketItemHeroDetail(GameObject& asset)
    : MarketItemDetail(asset), player_obj(asset.obj()) {}

void MarketItemHeroDetail::build() {
    addHead();
    const auto level = sub_container->add<NiceText>(
        name_text->x + 1, name_text->y + name_text->textHeight(), "", 14, Font::MarketItem,
        TextOptions{.i18n_id = "Lv_lf",
                    .keys = {{"Lv", player_obj != nullptr ? Value(player_obj->level()) : "0"}},
                    .color = palette::BLUE});
    sub_container->add<NiceText>(
        level->x, level->y + level->textHeight(), "", 14, Font::MarketItem,
        TextOptions{.i18n_id = "RPS_lf",
                    .keys = {{"RPS", player_obj != nullptr ? TWUtils::nf(player_obj->rps()) : "0"}},
                    .color = palette::ORANGE});

    // Numbers start at 1, so the first row is at 95, the second at 150 and the seventh at 425.
    for (int number = 1; number <= static_cast<int>(TW::UPGRADE_LEVELS.size()); ++number) {
        addUpgrade(number, FIRST_UPGRADE_TOP + (number - 1) * UPGRADE_SPACING);
    }
    initComplete();
}

void MarketItemHeroDetail::addUpgrade(int number, double top) {
    Sprite& content = *sub_container;
    const Rect place{img->x + 5, top, ICON_SIZE, ICON_SIZE};
    const Rect swatch{place.x + 2, place.y + 2, ICON_SIZE - 4, ICON_SIZE - 4};
    // Upgrades unlock in order: a count of 3 opens numbers 1 to 3, and number 4 still shows its
    // level.
    const bool unlocked = player_obj != nullptr && player_obj->upgradeCount() >= number;
    const auto addShade = [&](double opacity) {
        content.addChild(TWUtils::roundRect(place, 0, palette::INK))->alpha = opacity;
    };
    // Drawn before the swatch, which is 2 px smaller on each side, so the shade is left as a thin
    // frame.
    if (unlocked) {
        addShade(0.5);
    }
    content.addChild(TWUtils::roundRect(swatch, 0, Hero::badgeColor(number)));
    content.add<GameImage>(Hero::badgePicture(asset, number), place);
    // Here the shade comes after the picture and dims it, and the unlock text comes last to stay
    // readable on top.
    if (!unlocked) {
        addShade(0.8);
        content.add<NiceText>(place.x + 1, place.y + 1, "", 12, Font::MarketItem,
                              TextOptions{.i18n_id = "UnlockLvLEVEL",
                                          .keys = {{"LEVEL", TW::UPGRADE_LEVELS.at(number - 1)}},
                                          .align = TextAlign::Center,
                                          .centerVertically = true,
                                          .width = ICON_SIZE - 2,
                                          .height = ICON_SIZE - 2,
                                          .wordWrapLines = 2});
    }

    const std::vector<GameObject::Upgrade> upgrades = asset.upgrades();
    // An entry may have fewer upgrades than there are badges. The badge then stands without a
    // text, and the lookup below keeps within the list.
    if (number > static_cast<int>(upgrades.size())) {
        return;
    }
    const GameObject::Upgrade& upgrade = upgrades.at(number - 1);
    const auto name = content.add<NiceText>(place.x + 55, top, "{" + upgrade.name + "}", 14,
                                            Font::MarketItem, TextOptions{.color = palette::INK});
    // The text's function can run after this method has returned, so it holds a copy: `upgrade`
    // here refers into a local vector. The value is a fraction, and 0.25 is shown as 25 percent.
    content.add<NiceText>(name->x, name->y + name->textHeight(), "", 14, Font::MarketItem,
                          TextOptions{.i18n_id = "DYNAMIC",
                                      .i18n_func =
                                          [upgrade] {
                                              return Language::withPercent(
                                                  Language::resolve(upgrade.type),
                                                  TWUtils::niceRound(upgrade.value * 100));
                                          },
                                      .color = EFFECT,
                                      .width = 300,
                                      .height = 30,
                                      .wordWrap = true});
}

} // namespace game
