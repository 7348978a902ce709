#pragma once

#include "engine/display/DisplayObject.h"

#include <deque>
#include <map>

namespace engine {

/// Gathers the touches that arrive between frames and hands them to the objects they belong to.
class TouchRouter {
public:
    explicit TouchRouter(DisplayObject& stage) : stage(stage) {}

    void enqueue(const Touch& touch) { queue.push_back(touch); }
    void dispatch();
    void wheel(Point position, const WheelEvent& event);

private:
    /// The waiting touches up to the first finger that reports twice.
    std::vector<Touch> takeBatch();
    Ref<DisplayObject> targetOf(const Touch& touch);

    DisplayObject& stage;
    std::deque<Touch> queue;
    /// By finger, the object it came down on.
    std::map<int, Ref<DisplayObject>> held;
};

} // namespace engine
