/*
 * Fills the market rows of the one-off purchases and spawns the rain of gold. marketItem() builds
 * a row, choosing price and label by the entry's cost or id, and updateItem() refreshes the parts
 * that change later. Two rows also subscribe to events, whose handlers call updateItem() on that
 * same row.
 */
#include "game/model/Special.h"

#include "game/Game.h"
#include "game/display/Gold.h"
#include "game/display/MarketItem.h"
#include "game/display/hud/HudBottom.h"
#include "game/model/Player.h"
#include "game/util/TWEvent.h"

namespace game::Special {

void makeItRain(double gold) {
    Gold::spawn(gold, 30, 5, PickupSource::rain());
}

void marketItem(MarketItem& row) {
    const GameObject& entry = row.asset;
    // The name changes to an amount if the entry rewards pearls and its id contains "pearl"; a
    // reward of pearls alone is not enough.
    if (const Value& pearls = entry.get("rewards")["pearl"];
        pearls && entry.id.find("pearl") != std::string::npos) {
        row.marketItemName->setI18nId("pearlAmount", {{"AMOUNT", pearls}});
    }
    row.addDescription(
        MarketItem::DETAILS,
        {.color = 0x5A5A4B, .width = row.btn->x - MarketItem::DETAILS.x, .height = 41});

    // A large label inside the button, over the place of its caption.
    PriceButton& button = *row.btn;
    button.caption->visible = false;
    row.btnLabel = button.add<NiceText>(-2, 15, "", 18, Font::MarketItem,
                                        TextOptions{.i18n_id = TextId::translated(),
                                                    .align = TextAlign::Center,
                                                    .centerVertically = true,
                                                    .width = button.face->width(),
                                                    .height = button.face->height() - 17});
    // Dollars are tested before pearls, so an entry with both costs shows its dollar price.
    // "skill_sp" is named beside the pearl test because its price can be 0, and it needs the pearl
    // icon and the label even then.
    const Costs costs = entry.getCosts();
    if (costs.dollar != 0) {
        button.setPrice("$" + base::numberText(costs.dollar), "dollars-small");
        row.btnLabel->setI18nId("Donate");
    } else if (costs.pearl != 0 || entry.id == "skill_sp") {
        button.setPrice(base::numberText(costs.pearl), "pearl");
        row.btnLabel->setI18nId("Use Perk");
    } else if (entry.id == "ad_sp") {
        button.setPrice("+100%");
        row.btnLabel->setI18nId("Watch Ad");
    }

    // These two follow their causes also while another section shows.
    if (entry.id == "skill_sp") {
        // Other assets can raise this event too, hence the check of asset_id.
        TWEvent::listen("CostChanged", {row, [&row](const TWEvent& event) {
                                            if (event.data.get("asset_id") == Value("skill_sp")) {
                                                updateItem(row);
                                            }
                                        }});
    } else if (entry.id == "rain_sp") {
        TWEvent::listen("LevelChanged",
                        {row, [&row](const TWEvent& /*event*/) { updateItem(row); }});
    }
}

void updateItem(MarketItem& row) {
    if (row.asset.id == "skill_sp") {
        // A price of 0 means there is no cooldown to clear, so the button turns grey and its price
        // loses its colour. A later price above 0 turns both back, since nullopt takes the filter
        // off again.
        const double price = row.asset.getCosts().pearl;
        row.btn->setPrice(base::numberText(price));
        const bool nothingToClear = price == 0;
        row.btn->setColor(nothingToClear ? MarketItem::BTN_GREY : MarketItem::BTN_BLUE);
        row.btn->btnCostText->filter =
            nothingToClear ? std::optional(Game::cachedFilter(Game::Filter::Bw)) : std::nullopt;
    } else {
        row.marketItemDMG->updateTextI18n();
    }
}

void updateHeader() {
    HudBottom::i().header->show("", "", std::to_string(Player::i().pearl_balance), "pearl");
}

} // namespace game::Special
