#pragma once

#include "game/display/NiceText.h"
#include "game/util/GameImage.h"
#include "game/util/GameMovieClip.h"
#include "game/util/GameSprite.h"

namespace game {

/// Where a button's parts sit on its face, and what they read before anything is priced.
struct PriceLayout {
    std::string_view frames;
    double iconTop;
    /// Without it, the currency sits just left of the price.
    std::optional<double> iconLeft;
    Point price;
    std::string priceText;
    /// The caption is centred across its width, and also down its height when it has one.
    Point caption;
    double captionWidth;
    std::optional<double> captionHeight;
    double captionSize;
    std::string captionText;
    int captionLines = 0;
};

/// The look of every button that buys: a coloured face with a price and its currency across the
/// top and a caption below. What a touch on the face does is up to its owner.
class PriceButton : public GameSprite {
public:
    /// The frames of its face.
    enum class Color { Blue, Gold, Grey };

    /// Starts grey.
    explicit PriceButton(const PriceLayout& layout);

    Color color() const { return static_cast<Color>(face->currentFrame()); }
    /// On grey, the currency turns grey too.
    void setColor(Color newColor);

    /// Centred on the face, the currency just left of it. Without an icon, the currency stays
    /// what it was: gold at first.
    void setPrice(const std::string& price, std::string_view icon = {});
    void hidePrice();

    std::shared_ptr<GameMovieClip> face;
    std::shared_ptr<GameImage> goldThumb;
    std::shared_ptr<NiceText> btnCostText;
    std::shared_ptr<NiceText> caption;
};

} // namespace game
