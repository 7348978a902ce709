/*
 * Shapes are split into triangles and gathered into batches of equal state, kept in the order in
 * which they are to be drawn. Only the first `used` entries of the pool belong to the current
 * frame; those behind them wait to be refilled.
 */
#include "engine/render/Batcher.h"

#include <algorithm>

namespace engine {

namespace {

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// The united bounds also span the gaps between shapes, so they can only rule an overlap out; the
// single shapes decide.
bool overlap(const Batch& batch, const Rect& bounds) {
    return overlap(batch.bounds, bounds) &&
           std::any_of(batch.shapeBounds.rbegin(), batch.shapeBounds.rend(),
                       [&](const Rect& each) { return overlap(each, bounds); });
}

} // namespace

void Batcher::add(const BatchState& state, std::span<const Vertex> corners, const Rect& bounds) {
    Batch& batch = batchFor(state, bounds);
    batch.bounds = batch.bounds.united(bounds);
    batch.shapeBounds.push_back(bounds);
    // A fan around the first corner: 0 1 2 3 becomes 0 1 2 and 0 2 3.
    for (std::size_t i = 2; i < corners.size(); ++i) {
        batch.vertices.insert(batch.vertices.end(), {corners[0], corners[i - 1], corners[i]});
    }
}

Batch& Batcher::batchFor(const BatchState& state, const Rect& bounds) {
    std::size_t first = 0;
    while (first < used && pool[first].state != state) {
        ++first;
    }
    Batch* earliest = nullptr;
    for (std::size_t i = used; i-- > first;) {
        if (pool[i].state == state) {
            earliest = &pool[i];
        }
        // The match is noted before this test because a shape may join a batch it overlaps: it is
        // drawn after the shapes already there. With batches A, B, a new A shape joins the first
        // unless it overlaps something in B; then it starts a third.
        if (i > first && overlap(pool[i], bounds)) {
            break;
        }
    }
    if (earliest != nullptr) {
        return *earliest;
    }

    if (used == pool.size()) {
        pool.emplace_back();
    }
    Batch& fresh = pool[used++];
    fresh.state = state;
    fresh.vertices.clear();
    fresh.shapeBounds.clear();
    fresh.bounds = bounds;
    return fresh;
}

} // namespace engine
