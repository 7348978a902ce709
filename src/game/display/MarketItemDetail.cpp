/*
 * Puts an entry's picture and name at the top of the paper, for popups that then line up their own
 * content with img and name_text.
 */
#include "game/display/MarketItemDetail.h"

#include "game/display/Palette.h"
#include "game/model/GameObject.h"
#include "game/util/TWUtilsMotion.h"

namespace game {

namespace {

constexpr double PICTURE_SIZE = 60;
constexpr double NAME_HEIGHT = 26;

} // namespace

MarketItemDetail::MarketItemDetail(GameObject& asset) : asset(asset) {}

// Takes its positions from paper and close_btn, so both must exist before this is called.
void MarketItemDetail::addHead() {
    const Rect place{paper->x + 25, 20, PICTURE_SIZE, PICTURE_SIZE};
    // Added before the picture, on the same rectangle, so that it lies beneath it.
    sub_container->addChild(TWUtils::roundRect(place, 0, palette::INK, 4))->alpha = 0.8;
    img = sub_container->add<GameImage>(asset.picture(), place);
    // A name that would run under the close button shrinks to end where it begins.
    const double nameX = place.x + 70;
    name_text = sub_container->add<NiceText>(nameX, 18, "$ASSET_NAME$", 20, Font::HudTop,
                                             TextOptions{.keys = {{"asset_id", asset.id}},
                                                         .width = close_btn->x - nameX,
                                                         .height = NAME_HEIGHT});
}

} // namespace game
