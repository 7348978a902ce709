#pragma once

#include <deque>

namespace engine {

/// The physics of scrolling along one axis: a position between 0 and a limit that follows a finger,
/// coasts when let go, and springs back when it has been carried past an end.
class ScrollMotion {
public:
    /// `reach` is how far past an end a finger could pull at the very most.
    explicit ScrollMotion(double reach) : reach(reach) {}

    double position() const { return current; }
    double limit() const { return farthest; }
    bool isResting() const { return phase == Phase::Resting; }
    bool isHeld() const { return phase == Phase::Held; }
    /// Where it is gliding to, or else where it is.
    double destination() const { return phase == Phase::Gliding ? glide.to : current; }

    void setLimit(double newLimit);
    void jumpTo(double target);
    void glideTo(double target, double seconds);

    void hold();
    /// `distance` is the finger's whole way since `hold`, in the direction of the position.
    void pull(double distance);
    void release();

    void advance(double seconds);

private:
    enum class Phase { Resting, Held, Coasting, Gliding };

    struct Sample {
        double time = 0;
        double position = 0;
    };
    struct Glide {
        double from = 0;
        double to = 0;
        double start = 0;
        double seconds = 0;
    };

    double inRange(double value) const;
    void coast(double seconds);
    void springBack(double seconds);

    double reach;
    double farthest = 0;
    Phase phase = Phase::Resting;
    double current = 0;
    double velocity = 0;
    double now = 0;

    /// Where the finger took hold, as if the ends did not resist.
    double heldAt = 0;
    /// Of the last moments under the finger.
    std::deque<Sample> trail;
    Glide glide;
};

} // namespace engine
