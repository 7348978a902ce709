#pragma once

#include "engine/render/Batcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureStore.h"

namespace engine {

/// Turns the quads of one frame into batches of triangles in the drawable. Clipping is done here,
/// to the geometry, so that it never splits a batch.
class FrameBuilder {
public:
    FrameBuilder(const Viewport& viewport, TextureStore& textures, Batcher& batcher);

    void add(const Quad& quad);
    /// Whether every pixel of the drawable is painted over, so that it need not be cleared.
    bool coversDrawable() const { return covered; }

private:
    /// From the unit square to the drawable's pixels.
    Transform placementOf(const Patch& patch) const;
    void hideWhatIsBeneath(const Rect& opaqueArea);

    const Viewport& viewport;
    TextureStore& textures;
    Batcher& batcher;
    Transform stageToPixels;
    Transform pixelsToGl;
    std::vector<Vertex> corners;
    bool covered = false;
};

} // namespace engine
