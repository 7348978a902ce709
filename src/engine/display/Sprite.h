#pragma once

#include "engine/display/DisplayObject.h"

namespace engine {

/// A group of display objects. Later children are drawn over earlier ones and are offered a touch
/// first. Its children are disposed with it.
class Sprite : public DisplayObject {
public:
    ~Sprite() override;

    /// Makes a new child, on top.
    template <class T, class... Args>
    std::shared_ptr<T> add(Args&&... args) {
        return addChild(std::make_shared<T>(std::forward<Args>(args)...));
    }

    /// Puts an object on top, taking it from wherever it was.
    template <class T>
    std::shared_ptr<T> addChild(std::shared_ptr<T> child) {
        addChildAt(child, childList.size());
        return child;
    }

    void addChildAt(DisplayPtr child, std::size_t index);
    void removeChild(DisplayObject& child);
    void removeChildren();

    const std::vector<DisplayPtr>& children() const { return childList; }
    std::size_t indexOf(const DisplayObject& child) const;

    /// The children of a type as they stand now, safe to walk while the list changes.
    template <class T>
    std::vector<std::shared_ptr<T>> childrenOf() const {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& child : childList) {
            if (auto typed = std::dynamic_pointer_cast<T>(child)) {
                found.push_back(std::move(typed));
            }
        }
        return found;
    }

    /// Orders the children by `z`; equal ones keep their order.
    void sortChildren();

    Rect localBounds() const override;
    void dispose() override;

protected:
    DisplayObject* hitContent(Point local) override;
    void paintContent(DrawList& list, const PaintState& state) const override;

private:
    void disposeChildren();

    std::vector<DisplayPtr> childList;
};

} // namespace engine
