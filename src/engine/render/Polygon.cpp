/*
 * The unit square's image is held as a convex polygon in a fixed array, and clipping cuts it along
 * the four edges of a frame in turn. Each cut keeps the corners in order.
 */
#include "engine/render/Polygon.h"

#include <algorithm>
#include <cmath>

namespace engine {

Polygon::Polygon(const Transform& placement)
    : points{placement.apply(Point{0, 0}), placement.apply(Point{1, 0}),
             placement.apply(Point{1, 1}), placement.apply(Point{0, 1})} {}

void Polygon::clip(const Rect& frame, const Transform& toFrame) {
    // The frame's x of a point is a x + c y + tx; less `frame.x`, it is the depth inside the left
    // edge. The other edges follow suit.
    cut(toFrame.a, toFrame.c, toFrame.tx - frame.x);
    cut(-toFrame.a, -toFrame.c, frame.right() - toFrame.tx);
    cut(toFrame.b, toFrame.d, toFrame.ty - frame.y);
    cut(-toFrame.b, -toFrame.d, frame.bottom() - toFrame.ty);
}

Rect Polygon::bounds() const {
    Rect all{points[0].x, points[0].y};
    for (const Point& corner : corners()) {
        all = all.united({corner.x, corner.y});
    }
    return all;
}

void Polygon::cut(double a, double b, double c) {
    const auto depth = [&](Point point) { return a * point.x + b * point.y + c; };
    if (std::ranges::all_of(corners(), [&](Point point) { return depth(point) >= 0; })) {
        return;
    }
    const auto before = points;
    const std::size_t countBefore = count;
    count = 0;
    const auto keep = [this](Point point) {
        // Four corners and one more for each of eight cuts fill the twelve places; a further point
        // would be dropped.
        if (count < points.size()) {
            points[count++] = point;
        }
    };
    for (std::size_t i = 0; i < countBefore; ++i) {
        const Point from = before[i];
        const Point to = before[(i + 1) % countBefore];
        if (depth(from) >= 0) {
            keep(from);
        }
        // Depths 3 and -1 cross at share 0.75. A corner exactly on the line gives a product of 0,
        // so it is kept once and not added again as a crossing.
        if (depth(from) * depth(to) < 0) {
            const double share = depth(from) / (depth(from) - depth(to));
            keep({std::lerp(from.x, to.x, share), std::lerp(from.y, to.y, share)});
        }
    }
}

} // namespace engine
