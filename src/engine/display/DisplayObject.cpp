/*
 * Places, hits and paints one node of the tree, while `Sprite` carries the recursion to children
 * through `hitContent` and `paintContent`. `transform` is computed anew from the plain members at
 * each call, so bounds, touches and painting agree on where the object lies. Touches go down
 * through inverted transforms. Paint state goes down as a copy, so what one object changes in it
 * does not reach its siblings.
 */
#include "engine/display/DisplayObject.h"

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

std::size_t liveObjects = 0;

} // namespace

DisplayObject::DisplayObject() {
    ++liveObjects;
}

DisplayObject::~DisplayObject() {
    --liveObjects;
}

std::size_t DisplayObject::liveCount() {
    return liveObjects;
}

void DisplayObject::moveTo(double newX, double newY) {
    x = newX;
    y = newY;
}

void DisplayObject::setScale(double scale) {
    scaleX = scale;
    scaleY = scale;
}

void DisplayObject::centerPivot() {
    const Point center = localBounds().center();
    pivotX = center.x;
    pivotY = center.y;
}

// Divides by the unscaled content: 120 for content 80 wide sets `scaleX` to 1.5. Rotation is not
// counted, and content without width keeps its scale, since no factor could widen it.
void DisplayObject::setWidth(double newWidth) {
    if (const double own = localBounds().width; own != 0) {
        scaleX = newWidth / own;
    }
}

void DisplayObject::setHeight(double newHeight) {
    if (const double own = localBounds().height; own != 0) {
        scaleY = newHeight / own;
    }
}

void DisplayObject::setSize(double newWidth, double newHeight) {
    setWidth(newWidth);
    setHeight(newHeight);
}

Transform DisplayObject::transform() const {
    Transform result{.a = scaleX, .d = scaleY};
    if (rotation != 0) {
        const double radians = rotation * std::numbers::pi / 180;
        const double cosine = std::cos(radians);
        const double sine = std::sin(radians);
        result = {scaleX * cosine, scaleX * sine, -scaleY * sine, scaleY * cosine};
    }
    // Shifts the scaled and turned object so that its pivot lands on (x, y). With x 100, pivotX
    // 10, scaleX 2 and no rotation, tx is 100 - 20 = 80. The pivot must be applied before tx and
    // ty are set.
    const Point pivot = result.apply(Point{pivotX, pivotY});
    result.tx = x - pivot.x;
    result.ty = y - pivot.y;
    return result;
}

Transform DisplayObject::stageTransform() const {
    return parentSprite != nullptr ? parentSprite->stageTransform() * transform() : transform();
}

void DisplayObject::removeFromParent() {
    if (parentSprite != nullptr) {
        parentSprite->removeChild(*this);
    }
}

void DisplayObject::dispose() {
    Owner::dispose();
    touched.clear();
    wheeled.clear();
    bubbled.clear();
    // Comes last, since the parent may hold the only reference and this object may be gone
    // afterwards.
    removeFromParent();
}

void DisplayObject::bubble(std::string_view type, const base::Value& data) {
    for (const auto& object : ancestry(*this)) {
        if (object) {
            object->bubbled.send(type, data);
        }
    }
}

DisplayObject* DisplayObject::hitTest(Point inParent) {
    if (!visible || !touchable) {
        return nullptr;
    }
    // A scale of 0 leaves no inverse, and then nothing in the object can be hit.
    const auto toLocal = transform().inverted();
    return toLocal ? hitContent(toLocal->apply(inParent)) : nullptr;
}

DisplayObject* DisplayObject::hitContent(Point local) {
    return localBounds().contains(local) ? this : nullptr;
}

void DisplayObject::paint(DrawList& list, const PaintState& parentState) const {
    if (!visible || alpha <= 0) {
        return;
    }
    PaintState state = parentState;
    state.transform = parentState.transform * transform();
    state.alpha *= std::min(alpha, 1.0);
    if (blendMode != BlendMode::Inherit) {
        state.blendMode = blendMode;
    }

    // `state` points into `combined` and `masking`, so both must live until `paintContent`
    // returns.
    std::optional<ColorMatrix> combined;
    if (filter) {
        combined = state.filter != nullptr ? filter->then(*state.filter) : *filter;
        state.filter = &*combined;
    }
    std::optional<MaskState> masking;
    if (mask.image && mask.image->texture) {
        masking = {mask.image->texture.get(), state.transform * mask.image->transform(),
                   mask.threshold};
        state.mask = &*masking;
    }
    paintContent(list, state);
}

std::vector<Ref<DisplayObject>> ancestry(DisplayObject& object) {
    std::vector<Ref<DisplayObject>> chain;
    for (DisplayObject* link = &object; link != nullptr; link = link->parent()) {
        chain.emplace_back(*link);
    }
    return chain;
}

} // namespace engine
