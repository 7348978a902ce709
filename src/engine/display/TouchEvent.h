#pragma once

#include "engine/Geometry.h"
#include "platform/Application.h"

#include <algorithm>
#include <vector>

namespace engine {

using platform::TouchPhase;

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    /// On the stage.
    Point position;
};

/// What the fingers on one object did in one frame. A finger stays with the object it came down
/// on, wherever it moves. The event goes to that object and then up through its ancestors.
struct TouchEvent {
    std::vector<Touch> touches;
    /// Set by a listener to keep the event from the ancestors.
    bool stopped = false;

    /// The first touch in that phase, or null.
    const Touch* find(TouchPhase phase) const {
        const auto found = std::ranges::find(touches, phase, &Touch::phase);
        return found == touches.end() ? nullptr : &*found;
    }
    const Touch* began() const { return find(TouchPhase::Began); }
    const Touch* ended() const { return find(TouchPhase::Ended); }
};

struct WheelEvent {
    /// Positive is downwards.
    double notches = 0;
};

} // namespace engine
