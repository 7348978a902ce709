/*
 * Keeps the labels on market rows and tabs in step with what the player can afford. checkStickers
 * goes through the Hero and Skill entries, adds or removes their labels in the game's vars, and
 * labels a tab while at least one of its entries has a label. The maps own the labels by entry id
 * or group, so a label can exist before a row shows it; updateItemsAddOrRemoveSticker hangs it on
 * the row.
 */
#include "game/display/Sticker.h"

#include "game/Game.h"
#include "game/display/Btn.h"
#include "game/display/MarketItem.h"
#include "game/display/hud/HudBottom.h"
#include "game/model/Player.h"
#include "game/model/Skill.h"

namespace game {

namespace {

const char* const NEW = "Sticker_NEW";

void remove(ByName<std::shared_ptr<Sticker>>& labels, const std::string& key) {
    // Taken out of the map before it is disposed, so that no lookup finds a dead label. A missing
    // key does nothing.
    if (const auto taken = labels.extract(key)) {
        taken.mapped()->dispose();
    }
}

/// Returns whether the entry has a label now. A price equal to the balance changes nothing.
bool checkEntry(const GameObject& entry) {
    auto& labels = Game::i().vars.sticker;
    const double price = entry.nextLevelCost();
    const double gold = Player::i().gold_balance;
    // With 100 gold, a price of 120 removes the label, 80 adds one and 100 leaves things as they
    // were. A lock prevents a new label but does not take away an existing one.
    if (entry.obj() != nullptr || price > gold) {
        remove(labels, entry.id);
    } else if (price < gold && entry.id != Skill::PRESTIGE && entry.lockedUntil() == 0 &&
               !labels.contains(entry.id)) {
        labels[entry.id] = std::make_shared<Sticker>(NEW);
    }
    return labels.contains(entry.id);
}

void labelTab(const std::string& group) {
    // The lookup creates an empty entry for a new group, and the reference lets the new label be
    // stored straight into it.
    auto& label = Game::i().vars.sticker_HudBottom[group];
    if (!label) {
        label = HudBottom::i().add<Sticker>(NEW);
        const Btn& tab = *HudBottom::i().btn_section.at(group);
        // A tab close to the left edge would push the label off the screen: with a label 60 wide
        // and a tab at 10, it goes to 22 instead.
        label->moveTo(roundHalfUp(tab.x < label->width() ? label->width() / 2 - 8 : tab.x), tab.y);
    }
}

} // namespace

Sticker::Sticker(const std::string& textKey, double fontSize) {
    touchable = false;
    // Tilt, scale and pulse belong to this inner sprite, so owners can move the sticker itself
    // freely.
    const auto container = add<Sprite>();
    const auto image = container->add<GameImage>("sticker");
    container->centerPivot();
    container->setScale(0.8);
    container->rotation = -22;
    container->add<NiceText>(-4, 0, "", fontSize, Font::HudTop,
                             TextOptions{.i18n_id = textKey,
                                         .align = TextAlign::Center,
                                         .centerVertically = true,
                                         .width = image->width() + 8,
                                         .height = image->height(),
                                         .letterSpacing = -1});
    tweens().tween(*container, 1, {.scale = 1, .ease = Ease::cubicOut(), .yoyo = true});
}

void Sticker::checkStickers() {
    GameVars& vars = Game::i().vars;
    // The two pearl labels are made together, so one key answers for both.
    if (!vars.sticker.contains("pearl2_sp")) {
        vars.sticker["pearl2_sp"] = std::make_shared<Sticker>("Sticker_MOST_POPULAR", 10);
        vars.sticker["pearl5_sp"] = std::make_shared<Sticker>("Sticker_BEST_VALUE", 13);
    }
    for (const char* group : {"Hero", "Skill"}) {
        bool anyNew = false;
        for (const GameObject* entry : Game::i().data.inOrder(group)) {
            // The call stands first so that it runs for each entry; the other way round, the first
            // label found would end the updates.
            anyNew = checkEntry(*entry) || anyNew;
        }
        if (anyNew) {
            labelTab(group);
        } else {
            remove(vars.sticker_HudBottom, group);
        }
    }
}

void Sticker::updateItemsAddOrRemoveSticker(MarketItem& row) {
    const auto& labels = Game::i().vars.sticker;
    const auto found = labels.find(row.asset.id);
    // A label already hanging on a row stays where it is. One whose button is grey waits in the
    // map for a later call.
    if (found != labels.end() && found->second->parent() == nullptr &&
        row.btn->color() != MarketItem::BTN_GREY) {
        row.addChild(found->second)->moveTo(row.btn->x, row.btn->y + 5);
    }
}

} // namespace game
