#include "engine/Engine.h"

#include <cassert>
#include <cmath>

namespace engine {

namespace {

/// A frame that took longer than this was a stall, and is not played back in full.
constexpr double LONGEST_FRAME = 1;

Engine* currentEngine = nullptr;

} // namespace

Engine::Engine(const platform::Platform& platform) : services(platform) {
    assert(currentEngine == nullptr);
    currentEngine = this;
}

Engine::~Engine() {
    overlayRoot.dispose();
    stageRoot.dispose();
    currentEngine = nullptr;
}

Engine& Engine::current() {
    assert(currentEngine != nullptr);
    return *currentEngine;
}

Census Engine::census() const {
    return {.displayObjects = DisplayObject::liveCount(),
            .tweens = frameAnimator.tweenCount() + tweenAnimator.tweenCount(),
            .delayedCalls = frameAnimator.callCount() + tweenAnimator.callCount(),
            .textures = glRenderer ? glRenderer->textureCount() : 0};
}

void Engine::setStageSize(double width, double height) {
    stageWidth = width;
    stageHeight = height;
}

Viewport Engine::viewport() const {
    const platform::PixelSize drawable = services.window.drawableSize();
    const double fullWidth = std::max(drawable.width, 1);
    const double fullHeight = std::max(drawable.height, 1);
    const double scale = std::min(fullWidth / stageWidth, fullHeight / stageHeight);
    // The stage's height is a rounded figure: a sliver left over by that is filled, not framed.
    const auto fit = [scale](double logical, double full) {
        return full - logical * scale <= scale ? full : std::round(logical * scale);
    };
    const double width = fit(stageWidth, fullWidth);
    const double height = fit(stageHeight, fullHeight);
    return {.drawable = drawable,
            .area = {std::floor((fullWidth - width) / 2), std::floor((fullHeight - height) / 2),
                     width, height},
            .stageWidth = stageWidth,
            .stageHeight = stageHeight};
}

void Engine::touched(const platform::TouchInput& touch) {
    const Point position = toStage(touch.x, touch.y);
    const bool onStage = Rect{0, 0, stageWidth, stageHeight}.contains(position);
    // A finger that is already down is followed anywhere, and its lift is never lost.
    if (touch.phase == TouchPhase::Ended ||
        (running && (onStage || touch.phase == TouchPhase::Moved))) {
        touches.enqueue({touch.id, touch.phase, position});
    }
}

void Engine::wheeled(double x, double y, double notches) {
    if (running) {
        touches.wheel(toStage(x, y), {notches});
    }
}

void Engine::advance(double seconds) {
    if (!running) {
        return;
    }
    seconds = std::clamp(seconds, 0.0, LONGEST_FRAME);
    frameAnimator.advance(seconds);
    tweenAnimator.advance(seconds);
    // Last, so that what a touch starts does not count the time before it.
    touches.dispatch();
}

bool Engine::draw(bool windowLostPicture) {
    if (!running && !windowLostPicture) {
        return false;
    }
    const Viewport view = viewport();
    const PaintState state{.clip = {0, 0, stageWidth, stageHeight},
                           .pixelScale = view.pixelScale()};
    frame.clear();
    stageRoot.paint(frame, state);
    overlayRoot.paint(frame, state);
    if (!windowLostPicture && view == drawnViewport && frame == drawnFrame) {
        return false;
    }

    if (!glRenderer) {
        glRenderer = std::make_unique<Renderer>();
    }
    glRenderer->draw(frame, view);
    std::swap(frame, drawnFrame);
    drawnViewport = view;
    return true;
}

Point Engine::toStage(double x, double y) const {
    const Rect area = viewport().area;
    return {(x - area.x) * stageWidth / area.width, (y - area.y) * stageHeight / area.height};
}

} // namespace engine
