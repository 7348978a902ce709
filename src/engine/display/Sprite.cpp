/*
 * Keeps the child list and each child's `parentSprite` in step, and passes touches and painting on
 * to the children. Membership changes through `addChildAt`, `removeChild` and `removeChildren`,
 * which update both sides. List order is drawing order, so painting walks forwards and hit testing
 * backwards.
 */
#include "engine/display/Sprite.h"

#include <utility>

namespace engine {

Sprite::~Sprite() {
    disposeChildren();
}

void Sprite::addChildAt(DisplayPtr child, std::size_t index) {
    child->removeFromParent();
    child->parentSprite = this;
    // Clamped after the removal above, which matters for a child already here: A put at 2 in A, B,
    // C goes into B, C and ends last. `addChild` relies on this, as its index may by now be one
    // too high.
    const auto place = static_cast<std::ptrdiff_t>(std::min(index, childList.size()));
    childList.insert(childList.begin() + place, std::move(child));
}

void Sprite::removeChild(DisplayObject& child) {
    if (child.parentSprite != this) {
        return;
    }
    const auto place = childList.begin() + static_cast<std::ptrdiff_t>(indexOf(child));
    // Held until the list is in order again: this may be the child's last owner.
    const DisplayPtr removed = std::move(*place);
    childList.erase(place);
    removed->parentSprite = nullptr;
}

void Sprite::removeChildren() {
    for (const auto& child : std::exchange(childList, {})) {
        child->parentSprite = nullptr;
    }
}

std::size_t Sprite::indexOf(const DisplayObject& child) const {
    const auto found = std::find_if(childList.begin(), childList.end(),
                                    [&](const DisplayPtr& each) { return each.get() == &child; });
    return static_cast<std::size_t>(found - childList.begin());
}

void Sprite::sortChildren() {
    std::stable_sort(childList.begin(), childList.end(),
                     [](const DisplayPtr& a, const DisplayPtr& b) { return a->z < b->z; });
}

Rect Sprite::localBounds() const {
    if (childList.empty()) {
        return {};
    }
    Rect all = childList.front()->bounds();
    for (std::size_t i = 1; i < childList.size(); ++i) {
        all = all.united(childList[i]->bounds());
    }
    return all;
}

void Sprite::dispose() {
    disposeChildren();
    DisplayObject::dispose();
}

void Sprite::disposeChildren() {
    // The copy keeps the children alive once the list is emptied. Their parent is already null
    // when `dispose` runs, so they do not call back into this list.
    const auto children = childList;
    removeChildren();
    for (const auto& child : children) {
        child->dispose();
    }
}

DisplayObject* Sprite::hitContent(Point local) {
    for (std::size_t i = childList.size(); i > 0; --i) {
        if (DisplayObject* hit = childList[i - 1]->hitTest(local)) {
            return hit;
        }
    }
    // A point between the children hits nothing, even inside the bounds.
    return nullptr;
}

void Sprite::paintContent(DrawList& list, const PaintState& state) const {
    for (const auto& child : childList) {
        child->paint(list, state);
    }
}

} // namespace engine
