/*
 * Painting a texture appends a quad that holds copies of the filter and the mask's settings, so it
 * does not point back into the `PaintState`. What cannot show is dropped before it reaches the
 * list.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A trimmed area of 20 by 30 at (10, 5) sends the unit square's far corner to (30, 35) before the
// object's transform applies.
Patch patchOf(const Texture& texture, const Transform& transform) {
    const Rect& area = texture.trimmed;
    return {texture.picture, texture.region,
            transform * Transform{.a = area.width, .d = area.height, .tx = area.x, .ty = area.y}};
}

} // namespace

bool PaintState::shows(const Rect& local) const {
    const Rect bounds = transform.apply(local);
    // One NaN or infinite edge makes the sum non-finite, so a single test covers both.
    return std::isfinite(bounds.right() + bounds.bottom()) && !bounds.intersected(clip).empty();
}

void DrawList::add(const PaintState& state, const Texture& texture, Color tint) {
    const double alpha = std::round(std::min(state.alpha, 1.0) * 0xFF);
    // Written as a negation so that NaN is refused too, before the cast to a byte.
    if (!texture.picture || !(alpha > 0) || !state.shows(texture.trimmed)) {
        return;
    }
    Quad& quad = quadList.emplace_back(Quad{.image = patchOf(texture, state.transform),
                                            .clip = state.clip,
                                            .tint = tint,
                                            .alpha = static_cast<std::uint8_t>(alpha),
                                            .blended = state.blendMode != BlendMode::None});
    // The filter is passed over when erasing, as its offsets could lift the black.
    if (state.blendMode == BlendMode::Erase) {
        // On an opaque screen, erasing is painting in black.
        quad.tint = 0;
    } else if (state.filter != nullptr && *state.filter != ColorMatrix{}) {
        quad.filter = *state.filter;
    }
    if (state.mask != nullptr) {
        quad.mask = patchOf(*state.mask->texture, state.mask->transform);
        quad.maskThreshold = static_cast<float>(state.mask->threshold);
    }
}

} // namespace engine
