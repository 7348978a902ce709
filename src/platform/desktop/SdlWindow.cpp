/*
 * Starts SDL's video and opens a window with an OpenGL ES 2 context. An SdlVideo has to exist
 * before a window is made, as its hints and SDL_Init come first. The window's own size and that of
 * its drawable may differ, and density() is the ratio that ties them together.
 */
#include "platform/desktop/SdlWindow.h"

#include "base/Error.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace desktop {

namespace {

/// A window is a whole number of these wide and high, which keeps its proportion exact.
constexpr platform::PixelSize UNIT{3, 5};
// Makes the smallest window 120 by 200.
constexpr int FEWEST_UNITS = 40;

[[noreturn]] void fail(const std::string& what) {
    throw base::Error(what + " (" + SDL_GetError() + ")");
}

platform::PixelSize displaySize() {
    // These bounds stand when SDL cannot tell the display's.
    SDL_Rect bounds{0, 0, 1600, 900};
    SDL_GetDisplayBounds(0, &bounds);
    return {bounds.w, bounds.h};
}

} // namespace

platform::PixelSize windowSizeFor(platform::PixelSize display) {
    // The last ninth is left to the title bar and the desktop's panels.
    const int room = std::min(display.height * 8 / 9 / UNIT.height, display.width / UNIT.width);
    // On a display of 1920 by 1080 the height allows 960 / 5 = 192 units and the width 640, so the
    // window is 576 by 960. The minimum wins even where the display is smaller.
    const int units = std::max(room, FEWEST_UNITS);
    return {units * UNIT.width, units * UNIT.height};
}

SdlVideo::SdlVideo() {
    // Left to choose, SDL falls back on a driver that shows nothing. SDL_VIDEODRIVER still holds.
    const bool hasWayland = std::getenv("WAYLAND_DISPLAY") != nullptr;
    // X11 is tried first, and Wayland only where a session names its display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, hasWayland ? "x11,wayland" : "x11");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Otherwise SDL would also send a mouse event for each touch, and Pointers would report it
    // twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The click that brings the window to the front also counts as a click in the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The game is left open for days, beside other work.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fail("cannot open a window: there is no display");
    }
    SDL_StopTextInput();
}

SdlVideo::~SdlVideo() {
    SDL_Quit();
}

SdlWindow::SdlWindow(const SdlVideo& /*video*/, const std::string& title)
    : window(nullptr, SDL_DestroyWindow), context(nullptr, SDL_GL_DeleteContext) {
    // The attributes have to be set before the window is created, as its pixel format is chosen
    // then.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    const platform::PixelSize size = windowSizeFor(displaySize());
    window.reset(SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        fail("cannot open a window for OpenGL ES 2");
    }
    context.reset(SDL_GL_CreateContext(window.get()));
    if (!context) {
        fail("the graphics driver does not offer OpenGL ES 2");
    }
    SDL_GL_SetSwapInterval(1);
    // Kept in drawable pixels: a width of 576 at a density of 2 is stored as 1152.
    screen = {static_cast<int>(std::lround(size.width * density())),
              static_cast<int>(std::lround(size.height * density()))};
}

platform::PixelSize SdlWindow::drawableSize() const {
    platform::PixelSize size;
    SDL_GL_GetDrawableSize(window.get(), &size.width, &size.height);
    return size;
}

void SdlWindow::setIcon(const base::Bitmap& icon) {
    // The desktop takes colours that are not multiplied by their alpha.
    base::Bytes pixels = icon.pixels;
    for (std::size_t at = 0; at + 3 < pixels.size(); at += 4) {
        // At least 1, so that clear pixels do not divide by zero.
        const int alpha = std::max<int>(pixels[at + 3], 1);
        for (std::uint8_t& colour : std::span(pixels).subspan(at, 3)) {
            // A colour of 64 at an alpha of 128 becomes 127. The cap holds for a colour greater
            // than its alpha.
            colour = static_cast<std::uint8_t>(std::min(colour * 255 / alpha, 255));
        }
    }
    // The surface borrows the pixels, which therefore have to outlast it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_SetWindowIcon(window.get(), surface);
    SDL_FreeSurface(surface);
}

double SdlWindow::density() const {
    int width = 0;
    SDL_GetWindowSize(window.get(), &width, nullptr);
    // A window reported as 0 wide is counted as 1, to keep the division finite.
    return static_cast<double>(drawableSize().width) / std::max(width, 1);
}

bool SdlWindow::isMinimised() const {
    return (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_MINIMIZED) != 0;
}

void SdlWindow::present() {
    SDL_GL_SwapWindow(window.get());
}

} // namespace desktop
