/*
 * Shows tall content through a clipped window and turns touches and wheel notches into scrolling.
 * The handlers steer the motion, which holds the position; follow() then copies that position to
 * the content's y and reports starts and stops. While the motion is under way, advance() steps it,
 * and at rest it fades the position hint. The range is measured from the content itself, so a
 * fresh limit is handed to the motion before a position is clamped against it.
 */
#include "engine/ui/ScrollContainer.h"

#include "engine/Engine.h"
#include "engine/render/Picture.h"

#include <cmath>

namespace engine {

namespace {

/// A finger that moves less than this is tapping.
constexpr double DRAG_THRESHOLD = 6;
constexpr double WHEEL_STEP = 60;
constexpr double WHEEL_SECONDS = 0.25;

constexpr double HINT_WIDTH = 3;
constexpr double HINT_MARGIN = 3;
constexpr double SHORTEST_HINT = 16;
constexpr double HINT_ALPHA = 0.35;
constexpr double HINT_FADE_SECONDS = 0.4;

/// The lowest point of what counts as content in a group, at least 0.
double lowerEdge(const Sprite& group, const Transform& toContent) {
    double edge = 0;
    for (const auto& child : group.children()) {
        if (!child->visible) {
            continue;
        }
        const Transform transform = toContent * child->transform();
        if (const auto* inner = dynamic_cast<const Sprite*>(child.get())) {
            edge = std::max(edge, lowerEdge(*inner, transform));
        } else if (child->alpha > 0) {
            edge = std::max(edge, transform.apply(child->localBounds()).bottom());
        }
    }
    return edge;
}

} // namespace

// The hint is added after the content so that it lies on top. The motion divides by its reach,
// hence at least 1 even for a window without height.
ScrollContainer::ScrollContainer(double width, double height)
    : window{0, 0, width, height}, scrolled(add<Sprite>()), hint(add<Image>(makeWhiteTexture())),
      motion(std::max(height, 1.0)) {
    hint->color = 0;
    hint->alpha = 0;
    hint->touchable = false;
    touched.listen({*this, &ScrollContainer::onTouch});
    wheeled.listen({*this, &ScrollContainer::onWheel});
    tweens().add(*this);
}

Sprite& ScrollContainer::content() {
    return *scrolled;
}

double ScrollContainer::verticalScrollPosition() const {
    return motion.position();
}

// The limit goes first because jumpTo clamps to it. With the finger forgotten, its later moves do
// not count until it touches down anew.
void ScrollContainer::setVerticalScrollPosition(double position) {
    finger.reset();
    motion.setLimit(maxVerticalScrollPosition());
    motion.jumpTo(position);
    follow();
}

// Walks the whole content on each call. Content reaching down to 540 in a window 400 high gives
// 140; content that fits gives 0.
double ScrollContainer::maxVerticalScrollPosition() const {
    return std::max(0.0, lowerEdge(*scrolled, {}) - window.height);
}

void ScrollContainer::scrollToPosition(double position, double seconds) {
    finger.reset();
    motion.setLimit(maxVerticalScrollPosition());
    motion.glideTo(position, seconds);
    follow();
}

void ScrollContainer::validate() {
    motion.setLimit(maxVerticalScrollPosition());
    // A motion finds its own way back into range.
    if (motion.isResting()) {
        motion.jumpTo(motion.position());
        follow();
    }
}

Rect ScrollContainer::localBounds() const {
    return window;
}

void ScrollContainer::advance(double seconds) {
    if (motion.isResting()) {
        hint->alpha = std::max(0.0, hint->alpha - HINT_ALPHA * seconds / HINT_FADE_SECONDS);
        return;
    }
    motion.setLimit(maxVerticalScrollPosition());
    motion.advance(seconds);
    placeHint();
    follow();
}

// Content scrolled out of the window cannot be hit. A gap between children counts as the container
// itself, so a drag may begin there.
DisplayObject* ScrollContainer::hitContent(Point local) {
    if (!window.contains(local)) {
        return nullptr;
    }
    DisplayObject* child = Sprite::hitContent(local);
    return child != nullptr ? child : this;
}

void ScrollContainer::paintContent(DrawList& list, const PaintState& state) const {
    PaintState clipped = state;
    clipped.clip = state.clip.intersected(state.transform.apply(window));
    if (!clipped.clip.empty()) {
        Sprite::paintContent(list, clipped);
    }
}

void ScrollContainer::onTouch(TouchEvent& event) {
    const Transform toLocal = stageTransform().inverted().value_or(Transform{});
    for (const Touch& touch : event.touches) {
        const double fingerY = toLocal.apply(touch.position).y;
        const bool ours = finger && finger->id == touch.id;
        if (touch.phase == TouchPhase::Began) {
            // The newest finger takes over, and one that catches moving content drags at once.
            finger = {.id = touch.id, .startY = fingerY, .dragging = !motion.isResting()};
            if (finger->dragging) {
                motion.hold();
            }
        } else if (ours && touch.phase == TouchPhase::Moved) {
            drag(fingerY);
        } else if (ours && touch.phase == TouchPhase::Ended) {
            if (finger->dragging) {
                drag(fingerY);
                motion.release();
            }
            finger.reset();
        }
    }
    follow();
}

void ScrollContainer::onWheel(const WheelEvent& event) {
    if (!motion.isHeld()) {
        // Notches add up from the destination: a second one during a glide to 60 aims at 120, if
        // the limit allows it.
        scrollToPosition(motion.destination() + event.notches * WHEEL_STEP, WHEEL_SECONDS);
    }
}

void ScrollContainer::drag(double fingerY) {
    if (!finger->dragging) {
        if (std::abs(fingerY - finger->startY) < DRAG_THRESHOLD) {
            return;
        }
        finger->dragging = true;
        // The threshold is taken off the way, so the content does not jump when the drag begins:
        // from 100 to 92 the start becomes 94 and the pull is 2, not 8.
        finger->startY += std::copysign(DRAG_THRESHOLD, fingerY - finger->startY);
        motion.setLimit(maxVerticalScrollPosition());
        motion.hold();
    }
    motion.pull(finger->startY - fingerY);
}

void ScrollContainer::follow() {
    // On whole device pixels, where texts land too, so that they do not swim against their rows.
    const double scale = Engine::current().viewport().pixelScale();
    scrolled->y = -std::round(motion.position() * scale) / scale;

    // True just when the flag lags behind the motion. It is flipped before sending, so a listener
    // that scrolls and comes back here does not get the same signal twice.
    if (scrolling == motion.isResting()) {
        scrolling = !scrolling;
        (scrolling ? scrollStarted : scrollCompleted).send();
    }
}

void ScrollContainer::placeHint() {
    const double limit = motion.limit();
    if (limit <= 0) {
        return;
    }
    const double track = window.height - 2 * HINT_MARGIN;
    // The hint is to its track as the window is to the whole content: a window of 400 with a limit
    // of 400 gives 197 of 394.
    const double length = std::max(track * window.height / (window.height + limit), SHORTEST_HINT);
    // Clamped because the position passes the ends during a bounce.
    const double share = std::clamp(motion.position() / limit, 0.0, 1.0);
    hint->setSize(HINT_WIDTH, length);
    hint->moveTo(window.width - HINT_MARGIN - HINT_WIDTH, HINT_MARGIN + share * (track - length));
    hint->alpha = HINT_ALPHA;
}

} // namespace engine
