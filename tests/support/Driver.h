#pragma once

#include "platform/Application.h"
#include "support/GlContext.h"
#include "support/SimPlatform.h"

namespace sim {

/// A point of the drawable.
struct Spot {
    double x = 0;
    double y = 0;
};

/// A simulated device with somebody at it: it runs an application, passes time, touches the screen
/// and looks at it. Nothing is drawn until a picture is asked for.
///
///     sim::Driver driver(sim::make<Game>(), {.screen = {1080, 1920}});
///     driver.network.serve(server);
///     driver.launch();
///     driver.tap(540, 900);
///     driver.advance(2);
class Driver : public SimPlatform {
public:
    using Factory =
        std::function<std::unique_ptr<platform::Application>(const platform::Platform&)>;

    static constexpr double FRAME_SECONDS = 1.0 / 60;

    explicit Driver(Factory makeApplication, const Device& device = {});
    ~Driver();

    /// Makes the application and activates it.
    void launch();
    /// Ends the application without notice. What it writes as it is destroyed is lost.
    void kill();
    void quit();
    /// Quits the application if it is running, and launches it on the same device.
    void restart();
    void deactivate();
    void activate();
    /// Sets whether the network is reachable, and tells the application that it changed.
    void changeNetwork(bool reachable);

    bool isRunning() const { return running != nullptr; }
    bool isActive() const { return active; }
    /// Throws when none is running.
    template <class Type = platform::Application>
    Type& application() const {
        return dynamic_cast<Type&>(runningApplication());
    }

    /// Moves the clocks on, delivers the answers that are due, and advances an active application.
    void frame(double seconds = FRAME_SECONDS);
    /// As many frames as are nearest to that time.
    void advance(double seconds);
    /// Frames until the condition holds; false when the time is up first.
    bool advanceUntil(const std::function<bool()>& condition, double limitSeconds = 10);

    // These report at once and pass no time.
    void touchDown(double x, double y, int finger = 0);
    void touchMove(double x, double y, int finger = 0);
    void touchUp(double x, double y, int finger = 0);
    void hover(double x, double y);
    void wheel(double x, double y, double notches);

    /// Down, a frame, up, a frame.
    void tap(double x, double y, int finger = 0);
    /// Down, a move in every frame, and up without coming to rest first.
    void drag(Spot from, Spot to, double seconds = 0.25, int finger = 0);

    /// Gives the application's answer: whether it had anything new to draw.
    bool draw();
    // These draw first.
    /// As 0xRRGGBB.
    std::uint32_t pixel(int x, int y);
    base::Bitmap picture();
    void screenshot(const std::filesystem::path& pngPath);

private:
    platform::Application& runningApplication() const;
    void destroyApplication();

    Factory makeApplication;
    std::optional<GlContext> gl;
    std::unique_ptr<platform::Application> running;
    bool active = false;
};

/// The factory of an application that is constructed from the platform alone.
template <class Type>
Driver::Factory make() {
    return [](const platform::Platform& platform) { return std::make_unique<Type>(platform); };
}

} // namespace sim
