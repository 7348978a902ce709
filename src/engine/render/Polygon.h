#pragma once

#include "engine/Geometry.h"

#include <array>
#include <span>

namespace engine {

/// What is left of a parallelogram after it has been cut by at most two others.
class Polygon {
public:
    /// The image of the unit square.
    explicit Polygon(const Transform& placement);

    /// Keeps the part that `toFrame` maps into the frame.
    void clip(const Rect& frame, const Transform& toFrame = {});

    std::span<const Point> corners() const { return {points.data(), count}; }
    /// It must have corners.
    Rect bounds() const;

private:
    /// Keeps the points with a x + b y + c >= 0.
    void cut(double a, double b, double c);

    /// Every cut can add one.
    std::array<Point, 12> points;
    std::size_t count = 4;
};

} // namespace engine
