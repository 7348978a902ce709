#pragma once

#include "game/Prelude.h"

namespace game {

class MarketItem;

/// A tilted, pulsing label in the market: "NEW!" on a deckhand or skill that has come within reach,
/// and on its tab while there is one, and a fixed label on two of the pearl packs. It is placed by
/// its centre.
class Sticker : public Sprite {
public:
    explicit Sticker(const std::string& textKey, double fontSize = 20);

    /// Makes and removes labels by the gold balance. Those of tabs show at once.
    static void checkStickers();
    /// Puts a row's label on it, once its button is not grey.
    static void updateItemsAddOrRemoveSticker(MarketItem& row);
};

} // namespace game
