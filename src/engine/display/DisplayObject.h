#pragma once

#include "base/Value.h"
#include "engine/Callback.h"
#include "engine/display/TouchEvent.h"
#include "engine/render/DrawList.h"

#include <string>

namespace engine {

class Image;
class Sprite;

/// An image, not itself on the display, whose shape cuts an object. It lies in that object's
/// coordinates.
struct Mask {
    std::shared_ptr<const Image> image;
    /// Texels less opaque than this are cut away.
    double threshold = 0.5;
};

/// A node of the display tree. Display objects are shared, and a parent owns its children. Their
/// looks are plain members: each frame is painted from what they hold then.
class DisplayObject : public Owner {
public:
    DisplayObject();
    ~DisplayObject() override;

    /// Constructed and not yet destroyed, in this process.
    static std::size_t liveCount();

    /// Where the pivot lies in the parent.
    double x = 0;
    double y = 0;
    /// The point of its own that it is placed by, and turns and scales about.
    double pivotX = 0;
    double pivotY = 0;
    double scaleX = 1;
    double scaleY = 1;
    /// Degrees, clockwise.
    double rotation = 0;
    /// A transparent object is not drawn, but still takes touches.
    double alpha = 1;
    bool visible = true;
    /// When false, neither it nor anything in it takes touches.
    bool touchable = true;
    /// Its place in a parent that is sorted: higher is in front.
    int z = 0;
    BlendMode blendMode = BlendMode::Inherit;
    std::optional<ColorMatrix> filter;
    Mask mask;
    std::string name;

    Signal<TouchEvent&> touched;
    Signal<const WheelEvent&> wheeled;
    /// Hears what this object or one inside it passes to `bubble`: an event's type and data.
    Signal<std::string_view, const base::Value&> bubbled;

    void moveTo(double newX, double newY);
    void setScale(double scale);
    /// Moves the pivot to the middle of the content, which shifts the content.
    void centerPivot();

    /// The size that it takes up in its parent, hidden children included.
    double width() const { return bounds().width; }
    double height() const { return bounds().height; }
    /// Scale it to that size.
    void setWidth(double newWidth);
    void setHeight(double newHeight);
    void setSize(double newWidth, double newHeight);

    /// In its own coordinates.
    virtual Rect localBounds() const = 0;
    /// In its parent's.
    Rect bounds() const { return transform().apply(localBounds()); }
    Rect stageBounds() const { return stageTransform().apply(localBounds()); }

    /// From its own coordinates to its parent's.
    Transform transform() const;
    Transform stageTransform() const;
    Point localToGlobal(Point point) const { return stageTransform().apply(point); }

    Sprite* parent() const { return parentSprite; }
    /// Destroys it, unless it is shared with something other than its parent.
    void removeFromParent();
    /// Also takes it off its parent and drops its listeners.
    void dispose() override;

    void bubble(std::string_view type, const base::Value& data);

    /// The frontmost object that takes a touch at a point of the parent's coordinates, or null.
    DisplayObject* hitTest(Point inParent);
    void paint(DrawList& list, const PaintState& parentState) const;

protected:
    virtual DisplayObject* hitContent(Point local);
    virtual void paintContent(DrawList& list, const PaintState& state) const = 0;

private:
    friend class Sprite;

    Sprite* parentSprite = nullptr;
};

using DisplayPtr = std::shared_ptr<DisplayObject>;

/// An object and its ancestors, innermost first, as they stand now. Events walk this, since their
/// listeners may change the tree.
std::vector<Ref<DisplayObject>> ancestry(DisplayObject& object);

} // namespace engine
