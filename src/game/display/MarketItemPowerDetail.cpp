/*
 * Shows a power's level, its description and what the next level brings, with a button that
 * salvages it: pearls are paid and mana comes back. build makes the two level texts before the
 * description, because their widths limit it, but places them after it. onClickSalvage counts taps
 * towards a confirmation and checks the pearl balance at each one before it places the order.
 */
#include "game/display/MarketItemPowerDetail.h"

#include "base/Numbers.h"
#include "game/display/BtnBuy.h"
#include "game/display/Palette.h"
#include "game/model/GameObject.h"
#include "game/model/Player.h"
#include "game/util/Language.h"
#include "game/util/TWUtils.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr int CONFIRMING_TAPS = 4;
constexpr Color DESCRIPTION = 0x707063;
constexpr double COLUMN_GAP = 30;
/// What the level column keeps clear of: the close button, and the paper's edge by as much as the
/// close button does.
constexpr double CLOSE_GAP = 4;
constexpr double PAPER_MARGIN = 15;
constexpr Point MAX_LEVEL_BOX{130, 30};
/// Two lines.
constexpr double DESCRIPTION_HEIGHT = 40;

/// A multiplier's label with the percentage in place of its "$AMOUNT$%", or after it.
std::string boostText(const std::string& type, double percent) {
    const std::string label = Language::resolve(type);
    const std::string amount = TWUtils::niceRound(percent);
    // A label without the placeholder gets the amount after it: "Damage" and 25 become "Damage
    // 25%", with the number in orange. The doubled braces come out of the format as single ones,
    // which translateCurlies then resolves.
    const std::string text =
        label.find("$AMOUNT$%") != std::string::npos
            ? Language::withPercent(label, amount)
            : fmt::format("{} <font color='{{orange}}'>{}%</font>", label, amount);
    // The text it goes into is not searched for words to translate.
    return Language::translateCurlies(text);
}

} // namespace

MarketItemPowerDetail::MarketItemPowerDetail(GameObject& asset)
    : MarketItemDetail(asset), player_obj(asset.obj()) {}

void MarketItemPowerDetail::build() {
    addHead();
    // A power that is not owned counts as level 0, so the next level described below is 1.
    const int level = player_obj != nullptr ? player_obj->level() : 0;
    const TextOptions body{.color = DESCRIPTION, .align = TextAlign::Left};

    // Both level texts are made without a parent and at x 0. Their widths are needed now, but
    // their place depends on the description.
    const auto levelText = std::make_shared<NiceText>(
        0, name_text->y + 24, "", 14, Font::MarketItem,
        TextOptions{.i18n_id = "Lv_lf", .keys = {{"Lv", level}}, .color = palette::BLUE});
    // An entry without a max_level shows the translated N/A in place of a number.
    const Value maxLevel = asset.get("max_level") ? Value(asset.number("max_level"))
                                                  : Value(Language::translateCurlies("{N/A}"));
    const auto maxLevelText = std::make_shared<NiceText>(
        0, levelText->y + levelText->textHeight() + 2, "", 14, Font::MarketItem,
        TextOptions{.i18n_id = "maxLevel",
                    .keys = {{"LEVEL", maxLevel}},
                    .color = palette::ORANGE,
                    .width = MAX_LEVEL_BOX.x,
                    .height = MAX_LEVEL_BOX.y});

    // The levels stand 30 px right of the description. In some languages a long description would
    // push them under the close button or over the paper's edge; it shrinks instead.
    const double furthest =
        std::min(close_btn->x - CLOSE_GAP - levelText->textWidth(),
                 paper->x + paper->width() - PAPER_MARGIN - maxLevelText->textWidth());
    TextOptions current = body;
    current.i18n_id = "powerDesc";
    current.keys = {{"asset_id", asset.id}, {"getDescAsObj", asset.id}};
    const double descriptionLeft = name_text->x + 1;
    // With a limit of 400.6 and a left edge of 120, the description gets 400 - 30 - 120 = 250 px.
    // Even at full width it leaves the level column starting at 400, within the limit.
    current.width = std::floor(furthest) - COLUMN_GAP - descriptionLeft;
    current.height = DESCRIPTION_HEIGHT;
    const auto description = sub_container->add<NiceText>(descriptionLeft, name_text->y + 24, "",
                                                          14, Font::MarketItem, std::move(current));
    // Measured by the text and not by its box, so a short description draws the levels closer.
    levelText->x = maxLevelText->x = description->x + description->textWidth() + COLUMN_GAP;
    sub_container->addChild(levelText);
    sub_container->addChild(maxLevelText);

    TextOptions next = body;
    next.i18n_id = "PowerDetailNextLevel";
    // A temporary entry with the same id and one level more supplies the texts, and the player's
    // record stays untouched. The two boosts are set afterwards, since this assignment replaces
    // all keys.
    next.keys = GameObject({{"id", asset.id}, {"level", level + 1}}).getDescAsObj().entries();
    next.keys["BOOST_DESC1"] = boostText(asset.text("type"), asset.powerBoost());
    next.keys["BOOST_DESC2"] = boostText("allDamageFromPower", asset.powerAllDmg());
    const auto nextText =
        sub_container->add<NiceText>(img->x + 5, 95, "", 14, Font::MarketItem, std::move(next));

    salvage_btn =
        sub_container->add<BtnBuy>(asset, Action{*this, &MarketItemPowerDetail::onClickSalvage}, "",
                                   BtnBuyOptions{.i18n_id = "salvageFor",
                                                 .wordWrapLines = 2,
                                                 .cost = asset.powerSalvageCost(),
                                                 .cost_img = "pearl"});
    // Set on the caption afterwards, because BtnBuyOptions carries a text id but no keys.
    salvage_btn->btnText->setI18nKeys({{"MANA", asset.powerCostTotal()}});
    salvage_btn->moveTo(nextText->x, nextText->y + nextText->textHeight() + 20);
    initComplete();
}

void MarketItemPowerDetail::onClickSalvage() {
    // The button reports each touch-down whatever its colour, so a tap while the popup is closing
    // must not order a second time.
    if (!isOpen()) {
        return;
    }
    // Each tap counts, even one that fails below for lack of pearls.
    const int remaining = CONFIRMING_TAPS - ++taps;
    const double price = asset.powerSalvageCost();
    const double refund = asset.powerCostTotal();
    // The order is an entry of its own, with the price and refund worked out at this tap and not
    // when the popup opened.
    GameObject order({{"id", asset.id},
                      {"salvage", 1},
                      {"costs", Map{{"pearl", price}}},
                      {"rewards", Map{{"mana", refund}}}});

    const int pearls = Player::i().pearl_balance;
    // Checked before the confirmation, so a player with too few pearls is told so at the first tap
    // and not after the countdown.
    if (price > pearls) {
        NiceText::alert(ToastMessage{.id = "Alert_not_enough_pearls",
                                     .keys = {{"COSTS", price}, {"HAVE", pearls}}},
                        ToastStyle::Red, {.force = true});
        return;
    }
    // Counted from 0, the first three taps announce 3, 2 and 1 to go, and the fourth reaches the
    // purchase.
    if (remaining > 0) {
        NiceText::alert(ToastMessage{.id = "Alert_Salvage", .keys = {{"N", remaining}}},
                        ToastStyle::Red, {.force = true});
        return;
    }
    order.purchase();
    close();
}

} // namespace game
