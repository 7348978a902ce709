/*
 * Builds the row's pieces once and afterwards only refreshes them. The constructor leaves the
 * tier, the gauge and the reward blank and ends with `update()`, which reads them from the
 * achievement. A tap on the button purchases the asset and calls `update()` again, so the row
 * shows the outcome without being rebuilt.
 */
#include "game/display/AchievementItem.h"

#include "game/display/hud/HudAchievements.h"
#include "game/model/GameObject.h"
#include "game/object/Achievement.h"
#include "game/util/TWUtils.h"

#include <fmt/core.h>

namespace game {

namespace {

constexpr double ICON_SIZE = 50;
constexpr double TEXT_LEFT = ICON_SIZE + 8;
constexpr Color NEAR_BLACK = 0x1A1A1A;
constexpr Color HAND_IN_FACE = 0x3CB500;

} // namespace

AchievementItem::AchievementItem(GameObject& asset) : asset(asset) {
    img = add<GameImage>(asset.picture(), Rect{0, 0, ICON_SIZE, ICON_SIZE});
    img_text = add<NiceText>(0, ICON_SIZE + 2, "", 12, Font::HudTop,
                             TextOptions{.align = TextAlign::Center, .width = ICON_SIZE});
    header_text = add<NiceText>(
        TEXT_LEFT, 2, "$ASSET_DESC$", 14, Font::MarketItem,
        TextOptions{
            .keys = {{"asset_id", asset.id}}, .color = NEAR_BLACK, .width = 220, .height = 16});
    meter = add<Meter>("gauge", Meter::Texts::Caption, true);
    meter->moveTo(TEXT_LEFT, 24);
    // The label is empty, but `i18n_id` still makes `Btn` create its text, which `update()` relies
    // on when it sets `AMOUNT`.
    btn = add<Btn>(Rect{meter->x + meter->width() + 8, 5, 110, 40}, "",
                   Action{*this, [this] { onClickedBtn(*this); }},
                   BtnOptions{.from = HAND_IN_FACE, .i18n_id = "pearlAmount"});
    update();
}

void AchievementItem::update() {
    Achievement& achievement = asset.achievement();
    img_text->setText(fmt::format("#{} / {}", achievement.completed(true), achievement.total()));

    const double have = achievement.amountHave();
    const double needed = achievement.amountNeeded();
    // With 50 of 200 reached, the gauge stands at 0.25.
    meter->setRatio(have / needed);
    meter->textName->setText(TWUtils::nf(have) + "/" + TWUtils::nf(needed));

    // The key is the same asset id throughout, so the text has to be told to resolve itself again.
    header_text->updateTextI18n();
    // An empty answer from `canBuy()` means that nothing stands in the way; anything else greys
    // the button.
    btn->disable(!asset.canBuy().empty());
    btn->text->setI18nKeys({{"AMOUNT", asset.getRewards().pearl}});
}

void AchievementItem::onClickedBtn(AchievementItem& row) {
    // What can be handed in changes now, and the purchase's save counts it for the badge.
    HudAchievements::i().vars.hand_in_count_mtime = 0;
    row.asset.purchase(false, row.btn.get());
    row.update();
}

} // namespace game
