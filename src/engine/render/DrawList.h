#pragma once

#include "engine/render/ColorMatrix.h"
#include "engine/render/Texture.h"

namespace engine {

enum class BlendMode {
    Inherit,
    Normal,
    None,  ///< replaces what is beneath
    Erase, ///< takes its own opacity out of what is beneath, leaving black
};

/// Lets things show only where a texture has at least the threshold's opacity.
struct MaskState {
    const Texture* texture = nullptr;
    /// From the texture's logical pixels to the stage.
    Transform transform;
    double threshold = 0;
};

/// What an object inherits from its ancestors when it is painted.
struct PaintState {
    /// From the object's coordinates to the stage's.
    Transform transform;
    double alpha = 1;
    BlendMode blendMode = BlendMode::Normal;
    const ColorMatrix* filter = nullptr;
    const MaskState* mask = nullptr;
    /// In stage coordinates; nothing shows outside it.
    Rect clip;
    /// Device pixels per logical pixel of the stage.
    double pixelScale = 1;

    /// Whether any of a rectangle in the object's coordinates lies inside the clip.
    bool shows(const Rect& local) const;
};

/// A region of a picture, put on the stage.
struct Patch {
    std::shared_ptr<const Picture> picture;
    /// In the picture's pixels.
    Rect region;
    /// From the unit square to the stage.
    Transform placement;

    bool operator==(const Patch&) const = default;
};

struct Quad {
    Patch image;
    Rect clip;
    Color tint = 0xFFFFFF;
    std::uint8_t alpha = 0xFF;
    /// Otherwise it replaces what is beneath.
    bool blended = true;
    std::optional<ColorMatrix> filter;
    std::optional<Patch> mask;
    float maskThreshold = 0;

    bool operator==(const Quad&) const = default;
};

/// One frame as a flat list of textured quads, back to front. The display tree fills it and the
/// renderer draws it; two equal lists give the same picture, so the second need not be drawn.
class DrawList {
public:
    void clear() { quadList.clear(); }

    /// Adds the texture with its full size's corner at the origin of `state.transform`.
    void add(const PaintState& state, const Texture& texture, Color tint = 0xFFFFFF);

    const std::vector<Quad>& quads() const { return quadList; }

    bool operator==(const DrawList& other) const = default;

private:
    std::vector<Quad> quadList;
};

} // namespace engine
