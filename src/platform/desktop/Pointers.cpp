/*
 * Turns mouse and finger events into one stream of numbered touches, with wheel turns told apart.
 * The mouse is number 0 and fingers count up from 1, so the two cannot be confused. Mouse places
 * come in window units and are scaled by the density, finger places come as fractions and are
 * scaled by the drawable's size.
 */
#include "platform/desktop/Pointers.h"

namespace desktop {

using platform::TouchPhase;

void Pointers::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        reportMouse(isMouseDown ? TouchPhase::Moved : TouchPhase::Hover, event.motion.x,
                    event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // A repeated press or a release without a press is dropped, so Began and Ended take turns.
        if (const bool isDown = event.type == SDL_MOUSEBUTTONDOWN;
            event.button.button == SDL_BUTTON_LEFT && isDown != isMouseDown) {
            isMouseDown = isDown;
            reportMouse(isDown ? TouchPhase::Began : TouchPhase::Ended, event.button.x,
                        event.button.y);
        }
        break;
    case SDL_MOUSEWHEEL:
        application.wheeled(event.wheel.mouseX * window.density(),
                            event.wheel.mouseY * window.density(), -event.wheel.preciseY);
        break;
    case SDL_FINGERDOWN:
        reportFinger(TouchPhase::Began, event.tfinger);
        break;
    case SDL_FINGERMOTION:
        reportFinger(TouchPhase::Moved, event.tfinger);
        break;
    case SDL_FINGERUP:
        reportFinger(TouchPhase::Ended, event.tfinger);
        break;
    default:
        break;
    }
}

void Pointers::reportMouse(TouchPhase phase, int x, int y) {
    const double density = window.density();
    application.touched({0, phase, x * density, y * density});
}

void Pointers::reportFinger(TouchPhase phase, const SDL_TouchFingerEvent& event) {
    const std::pair key(event.touchId, event.fingerId);
    if (phase == TouchPhase::Began) {
        // A finger already down keeps its number, though the count still moves on.
        fingers.try_emplace(key, ++lastFinger);
    }
    const auto finger = fingers.find(key);
    if (finger == fingers.end()) {
        return;
    }
    // Taken before the erase, which invalidates the iterator.
    const int number = finger->second;
    if (phase == TouchPhase::Ended) {
        fingers.erase(finger);
    }
    const platform::PixelSize size = window.drawableSize();
    application.touched(
        {number, phase, double{event.x} * size.width, double{event.y} * size.height});
}

} // namespace desktop
