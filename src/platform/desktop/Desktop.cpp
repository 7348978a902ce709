/*
 * Runs an application: it starts the services, hands them over as a platform, and loops until a
 * signal or a closed window sets the quit flag. Each round takes the events, then settles whether
 * the window is active, then delivers replies and network changes, and at last draws a frame or
 * naps. The application is called from this one loop, so a slow callback holds up everything else
 * in it. An exception ends the run with a failure code.
 */
#include "platform/desktop/Desktop.h"

#include "base/Unicode.h"
#include "platform/desktop/Adapters.h"
#include "platform/desktop/CurlNetwork.h"
#include "platform/desktop/LinuxSystem.h"
#include "platform/desktop/MixerAudio.h"
#include "platform/desktop/PangoFont.h"
#include "platform/desktop/Pointers.h"
#include "platform/desktop/SaveFolder.h"
#include "platform/desktop/WallClock.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <utility>

namespace desktop {

namespace {

using SteadyClock = std::chrono::steady_clock;

// A sixtieth of a second.
constexpr std::chrono::nanoseconds FRAME_TIME(16'666'667);
/// While minimised, the longest that a reply or a signal waits to be noticed.
constexpr int NAP_MS = 100;

// Atomic because signal handlers set it, and they can do little else. It outlives a run, so
// catchSignals clears it.
std::atomic<bool> quitRequested = false;

void catchSignals() {
    quitRequested = false;
    for (const int number : {SIGINT, SIGTERM}) {
        std::signal(number, [](int) { quitRequested = true; });
    }
    // Caught rather than ignored, which a browser started from here would inherit.
    std::signal(SIGPIPE, [](int) {});
}

class NoStorage final : public platform::Storage {
public:
    Item read(const std::string& /*name*/) override { return {}; }
    bool write(const std::string& /*name*/, base::ByteSpan /*bytes*/) override { return false; }
    // Nothing is ever stored, so there is nothing in the way to be moved.
    bool setAside(const std::string& /*name*/) override { return true; }
};

/// The services, in the order in which they start. The fonts are found while the graphics driver
/// loads, and the audio device opens while the application does.
struct Services {
    explicit Services(const Options& options)
        : save(options.keepsSave ? std::make_unique<SaveFolder>(SaveFolder::location()) : nullptr),
          window(video, options.title), system(options.version) {}

    platform::Platform platform() {
        platform::Storage& storage = save ? save->storage() : noStorage;
        return {window, clock, audio, network, storage, files, font, system};
    }

    std::unique_ptr<SaveFolder> save;
    NoStorage noStorage;
    // Throws when the link cannot be read, which run turns into a failure to start.
    FolderFiles files{std::filesystem::read_symlink("/proc/self/exe").parent_path()};
    SdlVideo video;
    PangoFont font;
    SdlWindow window;
    // Built from the files, which therefore have to be declared above it.
    MixerAudio audio{files};
    CurlNetwork network;
    AdapterWatch adapters;
    WallClock clock;
    LinuxSystem system;
};

class MainLoop {
public:
    MainLoop(Services& services, platform::Application& application)
        : services(services), application(application), pointers(services.window, application) {}

    void run() {
        // Makes sure that the application is activated before anything else in the loop reaches
        // it.
        setActive(true);
        while (!quitRequested) {
            handleEvents();
            // Asked after the events, which are what tells SDL of a minimised window.
            setActive(!services.window.isMinimised());
            deliverAnswers();
            if (active) {
                frame();
                std::this_thread::sleep_until(nextFrame);
            } else {
                // Without a place to put it, the event stays in the queue for handleEvents.
                SDL_WaitEventTimeout(nullptr, NAP_MS);
            }
        }
        application.quitting();
    }

private:
    void handleEvents() {
        for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
            if (event.type == SDL_QUIT) {
                quitRequested = true;
            } else if (event.type == SDL_WINDOWEVENT) {
                // Stays set until a frame is drawn, so an expose event while minimised is not
                // forgotten.
                lostPicture = lostPicture || event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                              event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
            } else {
                pointers.handle(event);
            }
        }
    }

    void setActive(bool wanted) {
        // The loop calls this in each round, but the application hears of changes alone.
        if (wanted == active) {
            return;
        }
        active = wanted;
        if (active) {
            application.activated();
            // Time spent inactive must not reach advance as one huge step, so the clock starts
            // anew.
            lastFrame = nextFrame = SteadyClock::now();
            lostPicture = true;
        } else {
            application.deactivated();
        }
    }

    void deliverAnswers() {
        services.network.deliver();
        services.audio.deliver();
        if (services.adapters.takeChange()) {
            application.networkChanged();
        }
    }

    // The next frame is due one frame time after the last due time, not after the end of drawing,
    // so small delays do not add up. With a frame due at 100 ms, one that ends at 110 ms is
    // followed at 116.7 ms, and one that ends at 130 ms at 130 ms.
    void frame() {
        const auto now = SteadyClock::now();
        application.advance(std::chrono::duration<double>(now - lastFrame).count());
        lastFrame = now;
        // A lost picture is reported to one draw. The window is presented when draw says that it
        // drew.
        if (application.draw(std::exchange(lostPicture, false))) {
            services.window.present();
        }
        // A slow frame is followed at once, and is not made up for with a burst.
        nextFrame = std::max(nextFrame + FRAME_TIME, SteadyClock::now());
    }

    Services& services;
    platform::Application& application;
    Pointers pointers;
    bool active = false;
    bool lostPicture = true;
    SteadyClock::time_point lastFrame;
    SteadyClock::time_point nextFrame;
};

} // namespace

int run(const Options& options, const ApplicationFactory& makeApplication) {
    try {
        catchSignals();
        // The order of these locals matters: the application is destroyed before the services that
        // it uses.
        Services services(options);
        const platform::Platform platform = services.platform();
        const auto application = makeApplication(platform);
        MainLoop(services, *application).run();
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        // Line breaks in the message become spaces, to keep it to one line.
        std::cerr << options.title << ": " << base::replaceAll(error.what(), "\n", " ") << '\n';
        return EXIT_FAILURE;
    }
}

} // namespace desktop
