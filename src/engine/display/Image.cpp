/*
 * Draws the trimmed part of the texture, cropped from the right when only a share of the width
 * shows.
 */
#include "engine/display/Image.h"

namespace engine {

Rect Image::localBounds() const {
    return texture ? Rect{0, 0, texture->width, texture->height} : Rect{};
}

void Image::paintContent(DrawList& list, const PaintState& state) const {
    if (!texture) {
        return;
    }
    const double shown = shownWidth * texture->width - texture->trimmed.x;
    if (shown >= texture->trimmed.width) {
        list.add(state, *texture, color);
    } else if (shown > 0) {
        // Width 100 with trimmed x 10 and trimmed width 60: a share of 0.5 leaves 40, so the
        // region keeps 40/60. The ratio needs the old trimmed width, hence the order.
        Texture cropped = *texture;
        cropped.region.width *= shown / cropped.trimmed.width;
        cropped.trimmed.width = shown;
        list.add(state, cropped, color);
    }
}

} // namespace engine
