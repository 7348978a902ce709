#pragma once

#include "engine/animation/Animated.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/ui/ScrollMotion.h"

namespace engine {

/// A window onto taller content, scrolled vertically by dragging, flinging and the mouse wheel. It
/// bounces at both ends. A touch that a child stops does not scroll it.
class ScrollContainer : public Sprite, public Animated {
public:
    ScrollContainer(double width, double height);

    /// What is scrolled. Its lower edge is the end of the scrolling. Hidden objects and transparent
    /// images do not count towards it; a group that is only faded out keeps its place.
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

protected:
    DisplayObject* hitContent(Point local) override;
    void paintContent(DrawList& list, const PaintState& state) const override;

private:
    struct Finger {
        int id = 0;
        /// In this object's coordinates.
        double startY = 0;
        bool dragging = false;
    };

    void onTouch(TouchEvent& event);
    void onWheel(const WheelEvent& event);
    void drag(double fingerY);
    /// Shows the motion's position, and tells the listeners when it has started or ended.
    void follow();
    void placeHint();

    Rect window;
    std::shared_ptr<Sprite> scrolled;
    std::shared_ptr<Image> hint;
    ScrollMotion motion;
    std::optional<Finger> finger;
    bool scrolling = false;
};

} // namespace engine
