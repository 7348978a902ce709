#pragma once

#include "engine/Geometry.h"

#include <array>

namespace engine {

/// A quadratic curve that can be walked at an even pace.
class Curve {
public:
    Curve(Point from, Point control, Point to);

    /// The point that lies that share of the curve's length along it.
    Point at(double share) const;

private:
    static constexpr std::size_t SEGMENTS = 16;

    Point atParameter(double t) const;

    Point from;
    Point control;
    Point to;
    /// The length up to the end of each segment.
    std::array<double, SEGMENTS> lengths{};
};

} // namespace engine
