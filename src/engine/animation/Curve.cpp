/*
 * Measures a quadratic curve once, as 16 chords, then turns a share of that length into the
 * curve's parameter.
 */
#include "engine/animation/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

Curve::Curve(Point from, Point control, Point to) : from(from), control(control), to(to) {
    Point previous = from;
    double length = 0;
    for (std::size_t i = 0; i < SEGMENTS; ++i) {
        const Point next = atParameter(static_cast<double>(i + 1) / SEGMENTS);
        length += std::hypot(next.x - previous.x, next.y - previous.y);
        lengths[i] = length;
        previous = next;
    }
}

Point Curve::at(double share) const {
    const double distance = std::max(share, 0.0) * lengths.back();
    const auto* end = std::upper_bound(lengths.begin(), lengths.end(), distance);
    // Shares of 1 and above end here, and so does a curve of no length. Past this check *end is
    // greater than start, so the division below never meets a zero.
    if (end == lengths.end()) {
        return to;
    }
    const double start = end == lengths.begin() ? 0 : *(end - 1);
    const auto segment = static_cast<double>(end - lengths.begin());
    // With lengths of 1, 2 and so on to 16, a share of 0.25 is distance 4: segment 4, nothing into
    // it, so t = 4 / 16.
    return atParameter((segment + (distance - start) / (*end - start)) / SEGMENTS);
}

Point Curve::atParameter(double t) const {
    const auto bend = [t](double start, double middle, double end) {
        return std::lerp(std::lerp(start, middle, t), std::lerp(middle, end, t), t);
    };
    return {bend(from.x, control.x, to.x), bend(from.y, control.y, to.y)};
}

} // namespace engine
