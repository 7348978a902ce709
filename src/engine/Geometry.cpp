/*
 * Combines rectangles and affine maps; the results are new values, and the operands stay as they
 * were.
 */
#include "engine/Geometry.h"

#include <algorithm>

namespace engine {

// An empty rectangle still counts by its position: {0, 0, 0, 0} united with {10, 10, 5, 5} is {0,
// 0, 15, 15}.
Rect Rect::united(const Rect& other) const {
    const double left = std::min(x, other.x);
    const double top = std::min(y, other.y);
    return {left, top, std::max(right(), other.right()) - left,
            std::max(bottom(), other.bottom()) - top};
}

Rect Rect::intersected(const Rect& other) const {
    const double left = std::max(x, other.x);
    const double top = std::max(y, other.y);
    // Rectangles that lie apart would get a negative size: 0..10 and 20..30 give 10 - 20, which
    // becomes a width of 0, so empty() holds.
    return {left, top, std::max(0.0, std::min(right(), other.right()) - left),
            std::max(0.0, std::min(bottom(), other.bottom()) - top)};
}

Rect Transform::apply(const Rect& rect) const {
    const Point origin = apply(Point{rect.x, rect.y});
    const Point across{a * rect.width, b * rect.width};
    const Point down{c * rect.height, d * rect.height};
    // A negative edge runs left or up from the mapped corner and shifts it: a = -1 takes x 0..10
    // to -10..0.
    return {origin.x + std::min(across.x, 0.0) + std::min(down.x, 0.0),
            origin.y + std::min(across.y, 0.0) + std::min(down.y, 0.0),
            std::abs(across.x) + std::abs(down.x), std::abs(across.y) + std::abs(down.y)};
}

Transform Transform::operator*(const Transform& inner) const {
    // The inner offset goes through this map as a point, so this map's own offset is added once.
    const Point origin = apply(Point{inner.tx, inner.ty});
    return {.a = a * inner.a + c * inner.b,
            .b = b * inner.a + d * inner.b,
            .c = a * inner.c + c * inner.d,
            .d = b * inner.c + d * inner.d,
            .tx = origin.x,
            .ty = origin.y};
}

std::optional<Transform> Transform::inverted() const {
    const double determinant = a * d - b * c;
    if (determinant == 0) {
        return std::nullopt;
    }
    return Transform{.a = d / determinant,
                     .b = -b / determinant,
                     .c = -c / determinant,
                     .d = a / determinant,
                     .tx = (c * ty - d * tx) / determinant,
                     .ty = (b * tx - a * ty) / determinant};
}

} // namespace engine
