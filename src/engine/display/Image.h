#pragma once

#include "engine/display/DisplayObject.h"

namespace engine {

/// Shows a texture at the texture's size. Without one it is empty and has no size.
class Image : public DisplayObject {
public:
    explicit Image(TexturePtr texture = nullptr) : texture(std::move(texture)) {}

    TexturePtr texture;
    /// Multiplies the texture's colours.
    Color color = 0xFFFFFF;
    /// The share of the texture's width that shows, from the left. It crops; the size stays.
    double shownWidth = 1;

    Rect localBounds() const override;

protected:
    void paintContent(DrawList& list, const PaintState& state) const override;
};

} // namespace engine
