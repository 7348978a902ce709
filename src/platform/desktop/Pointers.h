#pragma once

#include "platform/Application.h"
#include "platform/desktop/SdlWindow.h"

#include <SDL_events.h>

#include <map>

namespace desktop {

/// Reports SDL's mouse and finger events to an application, in the drawable's pixels.
class Pointers {
public:
    Pointers(const SdlWindow& window, platform::Application& application)
        : window(window), application(application) {}

    /// Passes over events of other kinds.
    void handle(const SDL_Event& event);

private:
    void reportMouse(platform::TouchPhase phase, int x, int y);
    void reportFinger(platform::TouchPhase phase, const SDL_TouchFingerEvent& event);

    const SdlWindow& window;
    platform::Application& application;
    bool isMouseDown = false;
    /// The numbers of the fingers that are down.
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers;
    int lastFinger = 0;
};

} // namespace desktop
