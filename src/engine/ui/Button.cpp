/*
 * Splits the button in two: this object stays still and takes the touches, while its child, the
 * face, carries the image and label and is scaled. Shrinking therefore leaves the area that
 * hitContent tests unchanged.
 */
#include "engine/ui/Button.h"

#include "engine/display/Image.h"

namespace engine {

namespace {

constexpr double PRESSED_SCALE = 0.9;
/// How far a finger may stray from the button and still press it.
constexpr double SLACK = 50;

} // namespace

Button::Button(TexturePtr upState, std::string text, std::shared_ptr<const BitmapFont> font)
    : face(add<Sprite>()) {
    area = face->add<Image>(std::move(upState))->bounds();

    labelField = face->add<TextField>(std::move(font));
    labelField->text = std::move(text);
    labelField->boxWidth = area.width;
    labelField->boxHeight = area.height;
    labelField->align = TextAlign::Center;
    labelField->centerVertically = true;

    // Pivot and position become the same point, so the face stays where it was but shrinks towards
    // its centre.
    face->centerPivot();
    face->moveTo(face->pivotX, face->pivotY);
    touched.listen({*this, &Button::onTouch});
}

DisplayObject* Button::hitContent(Point local) {
    return area.contains(local) ? this : nullptr;
}

void Button::onTouch(TouchEvent& event) {
    const Touch& touch = event.touches.front();
    if (touch.phase == TouchPhase::Hover) {
        return;
    }
    const bool near = isNear(touch.position);
    const bool lifted = touch.phase == TouchPhase::Ended;
    // Straying too far lets the face spring back, and coming near again presses it once more.
    face->setScale(near && !lifted ? PRESSED_SCALE : 1);
    if (near && lifted) {
        triggered.send();
    }
}

bool Button::isNear(Point onStage) const {
    const Rect own = stageBounds();
    return Rect{own.x - SLACK, own.y - SLACK, own.width + 2 * SLACK, own.height + 2 * SLACK}
        .contains(onStage);
}

} // namespace engine
