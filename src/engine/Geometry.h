#pragma once

#include <cstdint>
#include <optional>

namespace engine {

/// 0xRRGGBB.
using Color = std::uint32_t;

struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    Point center() const { return {x + width / 2, y + height / 2}; }
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(Point point) const {
        return point.x >= x && point.x < right() && point.y >= y && point.y < bottom();
    }

    Rect united(const Rect& other) const;
    Rect intersected(const Rect& other) const;

    bool operator==(const Rect&) const = default;
};

/// An affine map of the plane: (x, y) goes to (a x + c y + tx, b x + d y + ty).
struct Transform {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    Point apply(Point point) const {
        return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
    }
    /// The smallest upright rectangle around the mapped one.
    Rect apply(const Rect& rect) const;
    /// This map after `inner`.
    Transform operator*(const Transform& inner) const;
    /// Nothing when the map flattens the plane.
    std::optional<Transform> inverted() const;

    bool operator==(const Transform&) const = default;
};

} // namespace engine
