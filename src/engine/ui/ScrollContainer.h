#pragma once

#include "engine/animation/Animated.h"
#include "engine/display/Sprite.h"

namespace engine {

/// A window onto taller content, scrolled vertically by dragging, flinging and the mouse wheel. It
/// bounces at both ends. A touch that a child stops does not scroll it.
class ScrollContainer : public Sprite, public Animated {
public:
    ScrollContainer(double width, double height);

    /// What is scrolled. Its lower edge is the end of the scrolling.
    Sprite& content();

    /// When the content starts to move, and when it has come to rest.
    Signal<> scrollStarted;
    Signal<> scrollCompleted;

    double verticalScrollPosition() const;
    /// Jumps there, ending any motion.
    void setVerticalScrollPosition(double position);
    double maxVerticalScrollPosition() const;
    void scrollToPosition(double position, double seconds);
    /// Brings the position back into range at once, after the content has changed.
    void validate();

    /// The window, whatever is in it.
    Rect localBounds() const override;
    void advance(double seconds) override;
};

} // namespace engine
