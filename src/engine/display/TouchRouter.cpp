/*
 * Waiting touches are drained in batches that hold no finger twice. Each batch is grouped into one
 * event per target, which climbs from the target through its ancestry until `stopped` is set. A
 * finger's target is found by hit test when it comes down and stays in `held` until it ends, so
 * its moves reach that object even from outside it. Wheel events bypass the queue and the
 * grouping.
 */
#include "engine/display/TouchRouter.h"

namespace engine {

void TouchRouter::dispatch() {
    struct Delivery {
        Ref<DisplayObject> target;
        TouchEvent event;
    };

    while (!queue.empty()) {
        std::vector<Delivery> deliveries;
        for (const Touch& touch : takeBatch()) {
            const auto target = targetOf(touch);
            auto delivery = std::find_if(deliveries.begin(), deliveries.end(), [&](auto& each) {
                return each.target.get() == target.get();
            });
            if (delivery == deliveries.end()) {
                delivery = deliveries.insert(delivery, {target, {}});
            }
            delivery->event.touches.push_back(touch);
        }

        for (auto& [target, event] : deliveries) {
            if (!target) {
                continue;
            }
            for (const auto& object : ancestry(*target)) {
                if (object && !event.stopped) {
                    object->touched.send(event);
                }
            }
        }
    }
}

void TouchRouter::wheel(Point position, const WheelEvent& event) {
    if (DisplayObject* hit = stage.hitTest(position)) {
        for (const auto& object : ancestry(*hit)) {
            if (object) {
                object->wheeled.send(event);
            }
        }
    }
}

std::vector<Touch> TouchRouter::takeBatch() {
    std::vector<Touch> batch;
    // Fingers 1, 2, 1 give the batches {1, 2} and {1}, so two reports of one finger never share an
    // event.
    while (!queue.empty() && std::ranges::count(batch, queue.front().id, &Touch::id) == 0) {
        batch.push_back(queue.front());
        queue.pop_front();
    }
    return batch;
}

Ref<DisplayObject> TouchRouter::targetOf(const Touch& touch) {
    if (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Ended) {
        // A finger without an entry gets a null target here, which `dispatch` skips.
        auto target = held[touch.id];
        if (touch.phase == TouchPhase::Ended) {
            held.erase(touch.id);
        }
        return target;
    }
    Ref<DisplayObject> target;
    if (DisplayObject* hit = stage.hitTest(touch.position)) {
        target = *hit;
    }
    if (touch.phase == TouchPhase::Began) {
        held[touch.id] = target;
    }
    return target;
}

} // namespace engine
