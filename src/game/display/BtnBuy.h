#pragma once

#include "game/display/PriceButton.h"

namespace game {

class GameObject;

struct BtnBuyOptions {
    /// The caption's text id, and the lines that it is broken into.
    TextId i18n_id;
    int wordWrapLines = 0;
    /// In place of the entry's own price and currency.
    std::optional<double> cost;
    std::string cost_img;
    /// A hue shift of the face.
    double hue = 0;
};

/// A buy button that stands alone, in the look of the market's: an entry's price with its
/// currency and a caption. It calls its owner's function on every touch-down, whatever its
/// colour, and lives as long as the popup that holds it.
class BtnBuy : public PriceButton {
public:
    BtnBuy(GameObject& asset, Action callback, const std::string& text = "",
           const BtnBuyOptions& options = {});

    GameObject& asset;
    /// The face and the caption, by the names that buyers know them by.
    std::shared_ptr<GameMovieClip>& btn = face;
    std::shared_ptr<NiceText>& btnText = caption;

private:
    void showPrice(const BtnBuyOptions& options);
    void onTouch(TouchEvent& event);

    Action callback;
    bool pressed = false;
};

} // namespace game
