/*
 * Plays the part of the device and its user for one application at a time. Time passes only
 * through frame(), on which the longer waits and gestures are built; touches and life cycle events
 * go straight to the application. The GL context is made at the first drawing and goes with the
 * application, whereas the simulated platform outlives both and carries over to the next launch.
 */
#include "support/Driver.h"

#include "support/Png.h"

#include <cmath>
#include <stdexcept>

namespace sim {

using platform::TouchPhase;

namespace {

long framesIn(double seconds) {
    // Rounds, because a quotient just under a whole number would otherwise lose a frame: 0.25
    // seconds are 15 frames.
    return std::lround(seconds / Driver::FRAME_SECONDS);
}

} // namespace

Driver::Driver(Factory makeApplication, const Device& device)
    : SimPlatform(device), makeApplication(std::move(makeApplication)) {
    window.onTurned = [this] { application().screenResized(); };
    ads.onHidden = [this] { activate(); };
}

Driver::~Driver() {
    // The hook may refer to parts of the test that have gone already.
    storage.onOperation = nullptr;
    destroyApplication();
}

void Driver::launch() {
    if (running) {
        throw std::logic_error("The application is running already");
    }
    // Until the factory returns, application() still throws, so activation has to come afterwards.
    running = makeApplication(services());
    activate();
}

void Driver::kill() {
    // The copy is taken before the hook is cleared, so moving it back undoes the writes of the
    // destructor and brings the hook back too.
    SimStorage asLeft = storage;
    storage.onOperation = nullptr;
    destroyApplication();
    storage = std::move(asLeft);
}

void Driver::quit() {
    application().quitting();
    destroyApplication();
}

void Driver::restart() {
    if (running) {
        quit();
    }
    launch();
}

void Driver::deactivate() {
    active = false;
    application().deactivated();
}

void Driver::activate() {
    active = true;
    application().activated();
}

void Driver::changeNetwork(bool reachable) {
    network.reachable = reachable;
    application().networkChanged();
}

void Driver::frame(double seconds) {
    clock.advance(seconds);
    inbox.advance(seconds);
    // Answers come before the application's own step, so it can use them in the same frame. They
    // arrive while it is inactive as well, and one that changes the active state takes effect at
    // once.
    inbox.deliver();
    if (active) {
        running->advance(seconds);
    }
}

void Driver::advance(double seconds) {
    for (long left = framesIn(seconds); left > 0; --left) {
        frame();
    }
}

bool Driver::advanceUntil(const std::function<bool()>& condition, double limitSeconds) {
    // The condition is asked before the first frame and again after the last: a limit of 10
    // seconds means up to 600 frames and 601 checks, and a limit of 0 means one check.
    for (long left = framesIn(limitSeconds); !condition(); --left) {
        if (left <= 0) {
            return false;
        }
        frame();
    }
    return true;
}

void Driver::touchDown(double x, double y, int finger) {
    application().touched({finger, TouchPhase::Began, x, y});
}

void Driver::touchMove(double x, double y, int finger) {
    application().touched({finger, TouchPhase::Moved, x, y});
}

void Driver::touchUp(double x, double y, int finger) {
    application().touched({finger, TouchPhase::Ended, x, y});
}

void Driver::hover(double x, double y) {
    application().touched({0, TouchPhase::Hover, x, y});
}

void Driver::wheel(double x, double y, double notches) {
    application().wheeled(x, y, notches);
}

void Driver::tap(double x, double y, int finger) {
    touchDown(x, y, finger);
    frame();
    touchUp(x, y, finger);
    frame();
}

void Driver::drag(Spot from, Spot to, double seconds, int finger) {
    touchDown(from.x, from.y, finger);
    frame();
    // At least one move, however short the drag. With 15 steps the first move lands at 1/15 of the
    // way and the last exactly on the end point.
    const long steps = std::max(framesIn(seconds), 1L);
    for (long step = 1; step <= steps; ++step) {
        const double done = static_cast<double>(step) / static_cast<double>(steps);
        touchMove(std::lerp(from.x, to.x, done), std::lerp(from.y, to.y, done), finger);
        frame();
    }
    touchUp(to.x, to.y, finger);
    frame();
}

bool Driver::draw() {
    const platform::PixelSize size = window.drawableSize();
    // Worked out before the context is made or resized, since afterwards the sizes agree. A new
    // context counts as lost too, which tells the application to draw everything.
    const bool lostPicture = !gl || gl->size() != size;
    if (!gl) {
        gl.emplace(size);
    } else if (lostPicture) {
        gl->resize(size);
    }
    return application().draw(lostPicture);
}

std::uint32_t Driver::pixel(int x, int y) {
    // The answer does not matter: when nothing is new, the surface still holds the previous
    // picture.
    draw();
    return gl->pixel(x, y);
}

base::Bitmap Driver::picture() {
    draw();
    return gl->picture();
}

void Driver::screenshot(const std::filesystem::path& pngPath) {
    writePng(pngPath, picture());
}

platform::Application& Driver::runningApplication() const {
    if (!running) {
        throw std::logic_error("No application is running");
    }
    return *running;
}

void Driver::destroyApplication() {
    active = false;
    // The application goes before the context, so that its destructor can still release GL
    // objects.
    running.reset();
    forgetApplication();
    gl.reset();
}

} // namespace sim
