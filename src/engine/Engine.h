#pragma once

#include "engine/Census.h"
#include "engine/animation/Animator.h"
#include "engine/display/Sprite.h"
#include "engine/display/TouchRouter.h"
#include "engine/render/Renderer.h"
#include "platform/Platform.h"

namespace engine {

/// The base of an application: a logical stage fitted into the window, two clocks, and the frame
/// that hands out touches, advances the clocks and draws. One engine exists at a time, and all
/// that is on its stage or its clocks goes with it.
class Engine : public platform::Application, public Owner {
public:
    explicit Engine(const platform::Platform& platform);
    ~Engine() override;

    static Engine& current();

    const platform::Platform& platform() const { return services; }

    Sprite& stage() { return stageRoot; }
    /// Drawn over the stage, in its coordinates. It takes no touches.
    Sprite& overlay() { return overlayRoot; }
    void setStageSize(double width, double height);
    Viewport viewport() const;

    Animator& frameClock() { return frameAnimator; }
    Animator& tweenTicker() { return tweenAnimator; }

    /// While it is stopped, time stands still, nothing is drawn and new touches are ignored.
    void start() { running = true; }
    void stop() { running = false; }
    bool isRunning() const { return running; }

    /// Null until the first frame has been drawn.
    const Renderer* renderer() const { return glRenderer.get(); }

    /// All but the listeners, which the application keeps.
    Census census() const;

    void touched(const platform::TouchInput& touch) override;
    void wheeled(double x, double y, double notches) override;
    void advance(double seconds) override;
    bool draw(bool windowLostPicture) override;

private:
    Point toStage(double x, double y) const;

    platform::Platform services;
    bool running = false;
    double stageWidth = 1;
    double stageHeight = 1;

    std::unique_ptr<Renderer> glRenderer;
    DrawList frame;
    DrawList drawnFrame;
    Viewport drawnViewport;

    Animator frameAnimator;
    Animator tweenAnimator;
    Sprite stageRoot;
    Sprite overlayRoot;
    TouchRouter touches{stageRoot};
};

/// The clock of clips and of timed game steps. An application may purge it.
inline Animator& frameClock() {
    return Engine::current().frameClock();
}

/// The clock of tweens.
inline Animator& tweens() {
    return Engine::current().tweenTicker();
}

} // namespace engine
