/*
 * Draws one square of a deckhand's row as a stack of dark frame, coloured rim and picture, and
 * switches the layers by how many upgrades are bought. The constructor leaves the stack hidden, so
 * nothing shows until update() runs.
 */
#include "game/display/UpgradeBadge.h"

#include "game/TW.h"
#include "game/display/Palette.h"
#include "game/model/Hero.h"
#include "game/util/TWUtilsMotion.h"

#include <utility>

namespace game {

UpgradeBadge::UpgradeBadge(const GameObject& deckhand, int upgrade)
    : upgrade(upgrade), frame(addChild(TWUtils::roundRect({0, 0, 20, 20}, 3, palette::INK))),
      rim(addChild(TWUtils::roundRect({0.5, 0.5, 19, 19}, 2, Hero::badgeColor(upgrade)))),
      picture(add<GameImage>(Hero::badgePicture(deckhand, upgrade), Rect{0, 0, 20, 20})) {
    touchable = false;
    visible = false;
    rim->alpha = 0.4;
}

void UpgradeBadge::update(int upgradesBought) {
    // With 2 bought, badge 3 is next and shows its level text, badges 1 and 2 show their pictures,
    // and 4 to 7 stay hidden.
    const bool next = upgrade == upgradesBought + 1;
    visible = next || upgrade <= upgradesBought;
    frame->alpha = next ? 1 : 0.4;
    rim->visible = !next;
    picture->visible = !next;

    if (next && !upgradeUnlockText) {
        upgradeUnlockText =
            add<NiceText>(0, -1, "", 8, Font::MarketItem,
                          TextOptions{.i18n_id = "Lv_br_lf",
                                      .keys = {{"Lv", TW::UPGRADE_LEVELS.at(upgrade - 1)}},
                                      .align = TextAlign::Center,
                                      .centerVertically = true,
                                      .width = 20,
                                      .height = 20,
                                      .leading = -2});
    } else if (!next && upgradeUnlockText) {
        // The member is emptied along with the disposal, so its null test tells a later update()
        // whether to build the text.
        std::exchange(upgradeUnlockText, nullptr)->dispose();
    }
}

} // namespace game
