/*
 * Builds one market row, keeps it up to date and turns touches into purchases. refresh fills _next
 * if it is empty, then updates the main button, the figures, the section's own parts and the
 * multi-buy buttons. A release goes through onButtonTouch to buyFrom, which decides by the
 * button's colour: grey buys nothing, and gold on the main button buys the upgrade. The colour is
 * therefore state and not just looks, and a change to refreshButton or updateBtnxs changes what a
 * tap does.
 */
#include "game/display/MarketItem.h"

#include "game/display/MarketItemHeroDetail.h"
#include "game/display/MarketItemPowerDetail.h"
#include "game/display/Sticker.h"
#include "game/display/hud/HudBottom.h"
#include "game/model/Player.h"
#include "game/model/Power.h"
#include "game/model/Skill.h"
#include "game/util/GameSound.h"
#include "game/util/TWUtils.h"
#include "game/util/TWUtilsMotion.h"

#include <cmath>

namespace game {

namespace {

constexpr double BTNX_WIDTH = 78;
/// For each multi-buy button, the fewest levels that it offers and the most.
constexpr std::array<std::pair<int, int>, 2> BTNX_LEVELS{{{2, 10}, {11, 100}}};

} // namespace

MarketItem::MarketItem(GameObject& asset, const MarketSection& section)
    : asset(asset), section(section) {
    const bool isTap = asset.id == Skill::TAP;
    if (isTap) {
        // Written to the entry itself and not to this row, so other readers of this GameObject see
        // the avatar's name too.
        asset.name = Player::i().avatar_name;
    }
    add<GameImage>("paper", Rect{10, 0, 459, PAPER_HEIGHT});
    addChild(TWUtils::roundRect({24, 12, 52, 52}, 0, palette::INK))->alpha = 0.5;
    img = add<GameImage>(isTap ? Player::i().figureId() : asset.picture(), Rect{25, 13, 50, 50});
    marketItemName = addLine({DETAILS.x, 10}, "$ASSET_NAME$",
                             {.keys = {{"asset_id", asset.id}}, .color = palette::INK});
    bottomSpriteContainer = add<Sprite>();

    const auto addButton = [this](const PriceLayout& layout, double left, int levels) {
        auto button = add<PriceButton>(layout);
        button->moveTo(left, 12);
        // The listener takes a plain reference to the button. A shared pointer, stored in the
        // button's own face, would keep the button alive for good.
        button->face->touched.listen({*this, [this, &pressed = *button, levels](TouchEvent& event) {
                                          onButtonTouch(pressed, event, levels);
                                      }});
        return button;
    };
    btn = addButton({.frames = "btn-0",
                     .iconTop = 3,
                     .price = {0, 0},
                     .priceText = "N/A",
                     .caption = {1, 0},
                     .captionWidth = 117,
                     .captionHeight = 35,
                     .captionSize = 15},
                    338, 1);
    // Just below the price.
    btn->caption->y = btn->btnCostText->y + btn->btnCostText->textHeight();
    // The section's hook can rely on the picture, the name and btn, but btnx is still empty here.
    // btn is added again afterwards so that it lies above what the hook has drawn.
    section.marketItem(*this);
    addChild(btn);

    if (isTap || asset.group == "Hero") {
        for (const auto& [fewest, most] : BTNX_LEVELS) {
            // Each button stands 78 px left of the one before: from 338 to 260, then 182.
            const double left = (btnx.empty() ? btn : btnx.back())->x - BTNX_WIDTH;
            btnx.push_back(addButton({.frames = "btn-small-",
                                      .iconTop = 3,
                                      .iconLeft = 0,
                                      .price = {0, 0},
                                      .priceText = "0",
                                      .caption = {0, 15},
                                      .captionWidth = BTNX_WIDTH,
                                      .captionSize = 30,
                                      .captionText = "x" + std::to_string(most)},
                                     left, most));
            // btnx, btnx_levels and BTNX_LEVELS share one index, so they must grow together and in
            // the same order.
            btnx_levels.push_back(most);
            btnx.back()->alpha = 0;
            btnx.back()->touchable = false;
        }
    }
}

std::shared_ptr<NiceText> MarketItem::addLine(Point place, const std::string& text,
                                              TextOptions options) {
    return add<NiceText>(place.x, place.y, text, 14, Font::MarketItem, std::move(options));
}

NiceText& MarketItem::addLevelLine(Point place) {
    marketItemLvDynamic =
        addLine(place, "", {.i18n_id = "Lv_lf", .keys = {{"Lv", 0}}, .color = palette::BLUE});
    return *marketItemLvDynamic;
}

void MarketItem::addDescription(Point place, TextOptions options) {
    options.keys["asset_id"] = asset.id;
    options.wordWrap = true;
    marketItemDMG = addLine(place, "$ASSET_DESC$", std::move(options));
}

void MarketItem::openDetailOnTap() {
    img->touchable = true;
    img->touched.listen({*this, &MarketItem::onGeneralClick});
}

void MarketItem::refresh() {
    // The next purchase is worked out only when none is kept. Whatever changes it has to empty
    // _next before a refresh, or the old price and caption stay.
    if (!_next) {
        _next = asset.getNextPurchase();
    }
    refreshButton(*_next);
    refreshFigures();
    Sticker::updateItemsAddOrRemoveSticker(*this);
    section.updateItem(*this);
    updateBtnxs();
}

void MarketItem::refreshButton(const NextPurchase& next) {
    const int lockedUntil = asset.lockedUntil();
    // An empty answer from canBuy means that nothing stands in the way, and a lockedUntil of 0
    // that no level is awaited.
    if (lockedUntil != 0 || !asset.canBuy({.next = &next}).empty()) {
        btn->setColor(BTN_GREY);
    } else {
        btn->setColor(next.is_upgrade ? BTN_GOLD : BTN_BLUE);
    }
    // At a cost of 0 the earlier text stays, which is "N/A" on a new row.
    if (next.cost_actual != 0) {
        btn->setPrice(TWUtils::nf(next.cost_actual));
    }

    if (!btn->caption->visible) {
        return;
    }
    if (lockedUntil != 0) {
        btn->caption->setI18nId("Unlock_at_level_lf", {{"LEVEL", lockedUntil}});
    } else if (next.is_upgrade) {
        btn->caption->setI18nId(next.i18n_id);
        btn->caption->setText(next.name);
    } else if (!next.i18n_id.empty()) {
        btn->caption->setI18nId(next.i18n_id, next.i18n_key);
    }
}

void MarketItem::refreshFigures() {
    const GameObject* record = player_obj();
    if (record != nullptr && marketItemLvDynamic) {
        marketItemLvDynamic->setI18nKeys({{"Lv", record->level()}});
    }
    if (record != nullptr && marketItemRPSDynamic) {
        marketItemRPSDynamic->setText((asset.group == "Skill" ? "{DMG}: " : "{RPS}: ") +
                                      TWUtils::nf(record->rps()));
    }
}

void MarketItem::updateBtnxs() {
    // Outside a spree the buttons are left as they are; hideBtnx takes them away when its wait is
    // over.
    if (!asset.isOnPurchaseSpree()) {
        return;
    }
    for (std::size_t k = 0; k < btnx.size(); ++k) {
        PriceButton& button = *btnx[k];
        // If both calls come back with 7 levels, the first button offers x7, while the second,
        // which needs at least 11, turns grey.
        const LevelRun run = asset.totalUpgradeCost(BTNX_LEVELS.at(k).second);
        const bool offered = run.total_levels >= BTNX_LEVELS.at(k).first;
        button.setColor(offered ? BTN_BLUE : BTN_GREY);
        if (run.total_levels > 0) {
            button.caption->setText("x" + std::to_string(run.total_levels));
            btnx_levels.at(k) = run.total_levels;
        }
        if (run.total_cost_actual > 0) {
            button.setPrice(TWUtils::nf(run.total_cost_actual));
        }
        // Only a change of offer touches the fade. A running tween is cancelled first, as it would
        // go on changing the alpha set here, and fadeOut is cleared because onButtonTouch reads
        // it.
        if (offered != button.touchable) {
            tweens().cancelTweens(button);
            button._obj.fadeOut = false;
            button.touchable = offered;
            button.alpha = offered ? 1 : 0;
        }
    }
}

void MarketItem::hideBtnx() {
    for (const auto& button : btnx) {
        // New touches end at once, before the fade does. The colour is kept, and it is the colour
        // that buyFrom goes by.
        button->touchable = false;
        TWUtils::fadeOut(*button);
    }
}

void MarketItem::onButtonTouch(PriceButton& button, TouchEvent& event, int mostLevels) {
    event.stopped = true;
    if (event.began() != nullptr) {
        TWUtils::btnDown(button);
        GameSound::sfx("click");
    }
    if (event.ended() == nullptr) {
        return;
    }
    // A multi-buy button that began to fade away under the finger still buys.
    TWUtils::btnUp(button);
    buyFrom(button, mostLevels);
    if (!button.touchable && !button._obj.fadeOut) {
        // It has faded away by now, and the released look must not bring it back.
        button.alpha = 0;
    }
}

void MarketItem::buyFrom(const PriceButton& button, int mostLevels) {
    if (button.color() == BTN_GREY) {
        return;
    }

    // mostLevels is 1 for the main button and otherwise tells the multi-buy buttons apart: 10 is
    // found at index 0, 100 at index 1. Each pair in BTNX_LEVELS thus needs its own maximum, above
    // 1.
    if (mostLevels > 1) {
        // What its caption says, even if more gold has come in since.
        const auto k = std::ranges::find(BTNX_LEVELS, mostLevels, &std::pair<int, int>::second) -
                       BTNX_LEVELS.begin();
        asset.purchaseLoop(btnx_levels.at(k));
    } else {
        asset.purchase(button.color() == BTN_GOLD);
    }
    // Asked after the purchase, so that this one counts towards the spree.
    if (!btnx.empty() && asset.isOnPurchaseSpree()) {
        showBtnx();
    }
}

void MarketItem::showBtnx() {
    // The purchase's own refresh has usually shown them already; then this only re-arms the wait.
    for (std::size_t k = 0; k < btnx.size(); ++k) {
        PriceButton& button = *btnx[k];
        // A button in full view needs no fade, and a grey one has no offer to show.
        if (button.alpha >= 1 || button.color() == BTN_GREY) {
            continue;
        }
        const auto [fewest, most] = BTNX_LEVELS.at(k);
        // Counted anew, because the purchase may have left too little gold for what the colour
        // still promises.
        const bool offered = asset.totalUpgradeCost(most).total_levels >= fewest;
        button.touchable = offered;
        if (offered) {
            TWUtils::fadeIn(button);
        } else {
            TWUtils::fadeOut(button);
        }
    }
    // The entry's id gives each row a wait of its own, and kill ends the one still running, so
    // each purchase in the spree starts the 3 s over.
    TWUtils::delayIt("MarketItem.showBtnx hideBtnx " + asset.id, {*this, &MarketItem::hideBtnx}, 3,
                     {.kill = true});
}

void MarketItem::onGeneralClick(TouchEvent& event) {
    const double position = std::trunc(HudBottom::i().container->verticalScrollPosition());
    if (event.began() != nullptr) {
        container_position = position;
    }
    // A release counts as a tap only if the list has barely moved: scrolled from 120 to 123 it
    // still opens the popup, to 124 it does not.
    if (event.ended() == nullptr || std::abs(position - container_position) > 3) {
        return;
    }
    // A deckhand's detail opens even before it is hired; other entries must be owned, and
    // Power::NEXT has no detail.
    if (asset.group == "Hero") {
        AlertPaper::open<MarketItemHeroDetail>(asset);
    } else if (asset.id != Power::NEXT && player_obj() != nullptr) {
        AlertPaper::open<MarketItemPowerDetail>(asset);
    }
}

} // namespace game
