#include "game/display/MarketItemPowerDetail.h"

#include "base/Numbers.h"
#include "game/display/BtnBuy.h"
#include "game/display/Palette.h"
#include "game/model/GameObject.h"
#include "game/model/Player.h"
#include "game/util/Language.h"
#include "game/util/TWUtils.h"

#include <fmt/core.h>

namespace game {

namespace {

constexpr int CONFIRMING_TAPS = 4;
constexpr Color DESCRIPTION = 0x707063;
/// The furthest right that the level column starts, left of the close button.
constexpr double LEVEL_COLUMN = 330;
constexpr double COLUMN_GAP = 30;
constexpr double MAX_LEVEL_WIDTH = 120;

/// A multiplier's label with the percentage in place of its "$AMOUNT$%", or after it.
std::string boostText(const std::string& type, double percent) {
    const std::string label = Language::resolve(type);
    const std::string amount = TWUtils::niceRound(percent);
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
    const int level = player_obj != nullptr ? player_obj->level() : 0;
    const TextOptions body{.color = DESCRIPTION, .align = TextAlign::Left};

    // The level column keeps clear of the close button, and the description of the column.
    const double descriptionLeft = name_text->x + 1;
    TextOptions current = body;
    current.i18n_id = "powerDesc";
    current.keys = {{"asset_id", asset.id}, {"getDescAsObj", asset.id}};
    current.width = LEVEL_COLUMN - COLUMN_GAP - descriptionLeft;
    current.height = 40;
    const auto description = sub_container->add<NiceText>(descriptionLeft, name_text->y + 24, "",
                                                          14, Font::MarketItem, std::move(current));

    const auto levelText = sub_container->add<NiceText>(
        std::min(description->x + description->textWidth() + COLUMN_GAP, LEVEL_COLUMN),
        name_text->y + 24, "", 14, Font::MarketItem,
        TextOptions{.i18n_id = "Lv_lf", .keys = {{"Lv", level}}, .color = palette::BLUE});
    const Value maxLevel = asset.get("max_level") ? Value(asset.number("max_level"))
                                                  : Value(Language::translateCurlies("{N/A}"));
    sub_container->add<NiceText>(levelText->x, levelText->y + levelText->textHeight() + 2, "", 14,
                                 Font::MarketItem,
                                 TextOptions{.i18n_id = "maxLevel",
                                             .keys = {{"LEVEL", maxLevel}},
                                             .color = palette::ORANGE,
                                             .width = MAX_LEVEL_WIDTH,
                                             .height = 30});

    TextOptions next = body;
    next.i18n_id = "PowerDetailNextLevel";
    next.keys = GameObject({{"id", asset.id}, {"level", level + 1}}).getDescAsObj();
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
    salvage_btn->btnText->setI18nKeys({{"MANA", asset.powerCostTotal()}});
    salvage_btn->moveTo(nextText->x, nextText->y + nextText->textHeight() + 20);
    initComplete();
}

void MarketItemPowerDetail::onClickSalvage() {
    if (!isOpen()) {
        return;
    }
    const int remaining = CONFIRMING_TAPS - ++taps;
    const double price = asset.powerSalvageCost();
    const double refund = asset.powerCostTotal();
    GameObject order({{"id", asset.id},
                      {"salvage", 1},
                      {"costs", Map{{"pearl", price}}},
                      {"rewards", Map{{"mana", refund}}}});

    const int pearls = Player::i().pearl_balance;
    if (price > pearls) {
        NiceText::alert(ToastMessage{.id = "Alert_not_enough_pearls",
                                     .keys = {{"COSTS", price}, {"HAVE", pearls}}},
                        ToastStyle::Red, {.force = true});
        return;
    }
    if (remaining > 0) {
        NiceText::alert(ToastMessage{.id = "Alert_Salvage", .keys = {{"N", remaining}}},
                        ToastStyle::Red, {.force = true});
        return;
    }
    order.purchase();
    close();
}

} // namespace game
