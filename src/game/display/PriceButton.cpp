/*
 * Builds a buying button from a PriceLayout and recolours and reprices it in place. It stores no
 * colour of its own: setColor sets the frame of the face and color() reads it back, so the frames
 * must follow the order of the enum. setPrice centres the price first and then sets the icon
 * against it.
 */
#include "game/display/PriceButton.h"

#include "game/Game.h"

namespace game {

namespace {

constexpr double ICON_HEIGHT = 14;

} // namespace

PriceButton::PriceButton(const PriceLayout& layout)
    : face(add<GameMovieClip>(layout.frames)),
      goldThumb(add<GameImage>("gold_small", 0, layout.iconTop)),
      btnCostText(
          add<NiceText>(layout.price.x, layout.price.y, layout.priceText, 14, Font::MarketItem)),
      caption(add<NiceText>(layout.caption.x, layout.caption.y, layout.captionText,
                            layout.captionSize, Font::MarketItem,
                            TextOptions{.i18n_id = TextId::translated(),
                                        .align = TextAlign::Center,
                                        .centerVertically = layout.captionHeight.has_value(),
                                        .width = layout.captionWidth,
                                        .height = layout.captionHeight,
                                        .wordWrapLines = layout.captionLines})) {
    // The default place needs the price's x and the icon's width: a price at 40 with an icon 14
    // wide puts the icon at 24.
    goldThumb->x = layout.iconLeft.value_or(roundHalfUp(btnCostText->x - goldThumb->width() - 2));
    face->touchable = true;
    setColor(Color::Grey);
}

void PriceButton::setColor(Color newColor) {
    face->setCurrentFrame(static_cast<int>(newColor));
    goldThumb->filter = newColor == Color::Grey
                            ? std::optional(Game::cachedFilter(Game::Filter::Bw))
                            : std::nullopt;
}

void PriceButton::setPrice(const std::string& price, std::string_view icon) {
    if (!icon.empty()) {
        goldThumb->changeTexture(icon);
        goldThumb->setHeight(ICON_HEIGHT);
        // Only the height was set, so its scale is copied across to keep the icon's proportions.
        goldThumb->scaleX = goldThumb->scaleY;
    }
    btnCostText->setText(price);
    // The 7 makes room for the icon: on a face of 100, a price 40 wide starts at 37 and an icon 14
    // wide at 21, so the pair is about centred.
    btnCostText->x = roundHalfUp((face->width() - btnCostText->textWidth()) / 2) + 7;
    goldThumb->x = roundHalfUp(btnCostText->x - goldThumb->width() - 2);
}

void PriceButton::hidePrice() {
    // setPrice does not bring these back, as it leaves visibility alone.
    goldThumb->visible = false;
    btnCostText->visible = false;
}

} // namespace game
