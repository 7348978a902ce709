/*
 * Fills the market's header line and realigns it around the measured widths of its texts. show
 * sets the contents first and realigns after, since the positions depend on what was just set.
 */
#include "game/display/hud/MarketHeader.h"

#include "game/TW.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr double BALANCE_X = TW::STAGE_WIDTH - 100;

} // namespace

MarketHeader::MarketHeader()
    : headerLeftText(add<NiceText>(40, 31, "", 18, Font::HudTop, TextOptions{.color = 0xF8F5F1})),
      headerLeft2Text(add<NiceText>(
          0, 27, "", 18, Font::HudTop,
          TextOptions{.i18n_id = "DYNAMIC", .color = 0xE1DBCC, .width = 230, .height = 22})),
      headerRightText(add<NiceText>(BALANCE_X, 31, "", 18, Font::HudTop)),
      headerRightIcon(add<GameImage>("gold")) {
    // Dims the texts; the icon is not among them and keeps its alpha.
    for (const auto& text : childrenOf<NiceText>()) {
        text->alpha = 0.9;
    }
}

void MarketHeader::show(const std::string& caption, const std::string& figure,
                        const std::string& balance, std::string_view icon) {
    headerLeftText->setText(figure);
    headerLeft2Text->setText(caption);
    realignLeft();
    headerRightText->setText(balance);
    // Changed before realignRight, which reads the icon's width and height.
    headerRightIcon->changeTexture(icon);
    realignRight();
}

void MarketHeader::realignLeft() {
    // A figure at 40 that is 52.3 wide puts the caption at 96.
    headerLeft2Text->x = roundHalfUp(headerLeftText->x + headerLeftText->textWidth() + 4);
}

void MarketHeader::realignRight() {
    // Only a balance too long for the room to the edge moves left, so as not to lose its end.
    headerRightText->x =
        std::min(BALANCE_X, TW::STAGE_WIDTH - std::ceil(headerRightText->textWidth()));
    // Follows the balance's final x and centres the icon on y 39: one 30 high stands at 24.
    headerRightIcon->moveTo(roundHalfUp(headerRightText->x - headerRightIcon->width() - 4),
                            roundHalfUp(22 + 17 - headerRightIcon->height() / 2));
}

} // namespace game
