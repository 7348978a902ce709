/*
 * Works out where the text lies in its box from what the subclass measures.
 */
#include "engine/text/TextView.h"

namespace engine {

Rect TextView::textBounds() const {
    const TextMetrics size = measure();
    // Negative when the text is larger: 30 high in a box of 20, centred, it starts at -5.
    const double spareWidth = boxWidth.value_or(size.width) - size.width;
    const double spareHeight = boxHeight.value_or(size.height) - size.height;
    return {alignedOffset(align, spareWidth), centerVertically ? spareHeight / 2 : 0, size.width,
            size.height};
}

Rect TextView::localBounds() const {
    if (boxWidth && boxHeight) {
        return {0, 0, *boxWidth, *boxHeight};
    }
    const TextMetrics size = measure();
    return {0, 0, boxWidth.value_or(size.width), boxHeight.value_or(size.height)};
}

} // namespace engine
