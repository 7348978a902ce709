/*
 * Dresses a price button for one asset and runs the callback on touch-down. The constructor takes
 * the colour from whether the asset can be bought and the price from its costs, then applies the
 * options on top. Touches are handled apart from both, so the handler does not look at the price
 * or the colour.
 */
#include "game/display/BtnBuy.h"

#include "base/Numbers.h"
#include "game/Game.h"
#include "game/display/MarketItem.h"
#include "game/util/GameSound.h"
#include "game/util/TWUtils.h"

namespace game {

namespace {

PriceLayout layoutWith(int captionLines) {
    return {.frames = "btn-0",
            .iconTop = 1,
            .price = {0, -1},
            .caption = {-1, 15},
            .captionWidth = 119,
            .captionHeight = 35,
            .captionSize = 15,
            .captionLines = captionLines};
}

} // namespace

BtnBuy::BtnBuy(GameObject& asset, Action callback, const std::string& text,
               const BtnBuyOptions& options)
    : PriceButton(layoutWith(options.wordWrapLines)), asset(asset), callback(std::move(callback)) {
    face->name = asset.id;
    // Grey is only a look here: `onTouch()` calls the callback whatever the colour.
    setColor(asset.canBuy({.salvage = true}).empty() ? MarketItem::BTN_BLUE : MarketItem::BTN_GREY);
    showPrice(options);
    if (options.i18n_id) {
        caption->setI18nId(options.i18n_id);
    }
    // Applied after the translated caption, so a given text is set last when both are present.
    if (!text.empty()) {
        caption->setText(text);
    }
    if (options.hue != 0) {
        face->filter = Game::cachedFilter(Game::Filter::Hue, options.hue);
    }
    face->touched.listen({*this, &BtnBuy::onTouch});
}

void BtnBuy::showPrice(const BtnBuyOptions& options) {
    const Costs costs = asset.getCosts();
    // One cost is shown even if there are several: mana comes first, then pearls, then dollars,
    // and gold if the others are zero. Costs of 500 gold and 3 pearls show as 3 with the pearl.
    std::pair<double, std::string_view> shown{costs.gold, "gold_small"};
    if (costs.mana != 0) {
        shown = {costs.mana, "mana-solo-with-border"};
    } else if (costs.pearl != 0) {
        shown = {costs.pearl, "pearl"};
    } else if (costs.dollar != 0) {
        shown = {costs.dollar, "dollars-small"};
    }
    // The amount and the icon are overridden separately, so a `cost` alone keeps the icon of the
    // asset's own cost.
    const double price = options.cost.value_or(shown.first);
    const std::string_view icon = options.cost_img.empty() ? shown.second : options.cost_img;
    // The format follows the icon finally chosen, so overriding the icon can change how the number
    // is written.
    setPrice(icon == "gold_small" ? TWUtils::nf(price) : base::numberText(price), icon);
}

void BtnBuy::onTouch(TouchEvent& event) {
    if (event.began() != nullptr) {
        // The guard covers only the shift, so a repeated touch-down moves the button once but
        // still runs the callback.
        if (!std::exchange(pressed, true)) {
            moveTo(x + 1, y + 1);
        }
        callback();
        // Going back depends on `pressed`, so a touch that ends here without having begun here
        // leaves the button in place.
        GameSound::sfx("click");
    } else if (event.ended() != nullptr && std::exchange(pressed, false)) {
        moveTo(x - 1, y - 1);
    }
}

} // namespace game
