#pragma once

#include "engine/animation/Curve.h"
#include "engine/animation/Ease.h"
#include "engine/display/DisplayObject.h"

namespace engine {

/// The end value of a tweened property. `by` makes one that counts from the start value.
struct Goal {
    Goal(double value) : value(value) {}

    double value;
    bool relative = false;
};

inline Goal by(double change) {
    Goal goal(change);
    goal.relative = true;
    return goal;
}

struct TweenOptions {
    std::optional<Goal> x;
    std::optional<Goal> y;
    /// With both `x` and `y`: the way there is a quadratic curve bent by this point.
    std::optional<Point> control;
    /// Both `scaleX` and `scaleY`.
    std::optional<Goal> scale;
    std::optional<Goal> scaleX;
    std::optional<Goal> scaleY;
    std::optional<Goal> rotation;
    std::optional<Goal> alpha;
    /// Of an `Image`.
    std::optional<Goal> shownWidth;

    double delay = 0;
    Ease ease = Ease::quadOut();
    /// There and back without end.
    bool yoyo = false;
    /// When the delay is over, before the start values are taken.
    Action onStart;
    Action onComplete;
};

/// The motion of some properties of one object, as a function of time. `Animator` plays it.
class Tween {
public:
    /// Takes the start values from the target.
    Tween(DisplayObject& target, const TweenOptions& options);

    /// Puts the target, which must still exist, where it is after that share of the time.
    void apply(double progress) const;
    /// Stops moving the properties that a later tween moves. Returns whether that left it idle.
    bool yieldTo(const Tween& later);

private:
    struct Track {
        double* property;
        double from;
        double to;
        /// The coordinate of the curve that it follows, if any.
        double Point::*axis = nullptr;
    };

    void track(double& property, const std::optional<Goal>& goal);

    std::vector<Track> tracks;
    std::optional<Curve> curve;
    Ease ease;
};

} // namespace engine
