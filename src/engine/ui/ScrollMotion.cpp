/*
 * Moves a scroll position through four phases: held under a finger, coasting after release,
 * gliding to a target, and resting. Calls from outside choose the phase; advance() keeps the clock
 * and moves the position in the phases that run by themselves until they come to rest. While held,
 * it records the samples from which release() takes the fling speed, so release() belongs after
 * hold().
 */
#include "engine/ui/ScrollMotion.h"

#include "engine/animation/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// A fling takes the finger's speed over this time.
constexpr double TRAIL_SECONDS = 0.1;
// In logical pixels a second.
constexpr double SLOWEST = 12;
constexpr double FASTEST = 4000;
// Per second.
constexpr double FRICTION = 2.5;
constexpr double SPRING_RATE = 16;
/// The share of the finger's way that the content follows just past an end.
constexpr double GIVE = 0.55;

} // namespace

// The position itself is not clamped, so stretched content springs back instead of snapping. The
// limit must not be negative, or inRange has no valid range.
void ScrollMotion::setLimit(double newLimit) {
    farthest = newLimit;
    glide.to = inRange(glide.to);
}

void ScrollMotion::jumpTo(double target) {
    phase = Phase::Resting;
    current = inRange(target);
}

void ScrollMotion::glideTo(double target, double seconds) {
    if (!(seconds > 0) || inRange(target) == current) {
        jumpTo(target);
        return;
    }
    phase = Phase::Gliding;
    glide = {.from = current, .to = inRange(target), .start = now, .seconds = seconds};
}

void ScrollMotion::hold() {
    phase = Phase::Held;
    const double shown = current - inRange(current);
    // Undoes the resistance of pull, so that content caught past an end stays where it is. With a
    // reach of 110, an excess of 200 shows as 55, and 55 turns back into 200. The floor of 0.01
    // keeps the divisor above 0 near the reach.
    heldAt = inRange(current) + shown / (GIVE * std::max(1 - std::abs(shown) / reach, 0.01));
    trail = {{now, current}};
}

void ScrollMotion::pull(double distance) {
    const double free = heldAt + distance;
    const double beyond = GIVE * (free - inRange(free));
    current = inRange(free) + beyond / (1 + std::abs(beyond) / reach);
}

void ScrollMotion::release() {
    phase = Phase::Coasting;
    const auto [time, position] = trail.front();
    const double speed = now > time ? (current - position) / (now - time) : 0;
    // Past an end the finger's speed is dropped and the spring starts from rest.
    velocity = current == inRange(current) ? std::clamp(speed, -FASTEST, FASTEST) : 0;
}

void ScrollMotion::advance(double seconds) {
    if (phase == Phase::Held) {
        trail.push_back({now, current});
        // One sample is kept whatever its age, as release reads the front.
        while (trail.size() > 1 && now + seconds - trail.front().time > TRAIL_SECONDS) {
            trail.pop_front();
        }
    }
    now += seconds;

    if (phase == Phase::Gliding) {
        const double progress = (now - glide.start) / glide.seconds;
        current = std::lerp(glide.from, glide.to, Ease::cubicOut()(progress));
        if (progress >= 1) {
            phase = Phase::Resting;
        }
    } else if (phase == Phase::Coasting) {
        if (current == inRange(current)) {
            coast(seconds);
        } else {
            springBack(seconds);
        }
    }
}

double ScrollMotion::inRange(double value) const {
    return std::isnan(value) ? 0 : std::clamp(value, 0.0, farthest);
}

void ScrollMotion::coast(double seconds) {
    const double kept = std::exp(-FRICTION * seconds);
    // The exact way under friction: 1000 pixels a second carry 400 pixels in all.
    const double free = current + velocity * (1 - kept) / FRICTION;
    velocity *= kept;
    // However long the frame, the spring takes over right at the end.
    current = std::clamp(free, -1.0, farthest + 1);
    if (std::abs(velocity) < SLOWEST && current == inRange(current)) {
        phase = Phase::Resting;
    }
}

void ScrollMotion::springBack(double seconds) {
    // A critically damped spring, solved exactly, so that the frame rate does not matter.
    const double end = inRange(current);
    const double offset = current - end;
    const double drive = velocity + SPRING_RATE * offset;
    const double decay = std::exp(-SPRING_RATE * seconds);
    current = end + (offset + drive * seconds) * decay;
    velocity = (velocity - SPRING_RATE * drive * seconds) * decay;
    if (std::abs(current - end) < 0.5 && std::abs(velocity) < SLOWEST) {
        jumpTo(end);
    }
}

} // namespace engine
