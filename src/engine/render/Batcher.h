#pragma once

#include "engine/render/GlTexture.h"
#include "engine/render/Shaders.h"

#include <span>
#include <vector>

namespace engine {

/// What the triangles of one draw call have in common.
struct BatchState {
    const GlTexture* texture = nullptr;
    const GlTexture* mask = nullptr;
    Shading shading;

    bool operator==(const BatchState&) const = default;
};

struct Batch {
    BatchState state;
    /// Three for each triangle.
    std::vector<Vertex> vertices;
    /// Of each shape, and of all together.
    std::vector<Rect> shapeBounds;
    Rect bounds;
};

/// Sorts shapes into few draw calls. A shape joins the earliest batch of its state that it can
/// reach without passing under anything that it overlaps, so the picture stays the same.
class Batcher {
public:
    void clear() { used = 0; }
    /// Adds a convex shape, given by its corners in order.
    void add(const BatchState& state, std::span<const Vertex> corners, const Rect& bounds);

    std::span<const Batch> batches() const { return {pool.data(), used}; }

private:
    Batch& batchFor(const BatchState& state, const Rect& bounds);

    /// Batches keep their memory from frame to frame.
    std::vector<Batch> pool;
    std::size_t used = 0;
};

} // namespace engine
