#pragma once

#include "platform/Window.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace desktop {

/// The portrait window that a display has room for: 480 x 800 on one that is 900 high.
platform::PixelSize windowSizeFor(platform::PixelSize display);

/// The connection to the desktop, which must outlive the window. Throws when there is none.
class SdlVideo {
public:
    SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    ~SdlVideo();
};

/// A window with a current OpenGL ES 2 context. Throws when either cannot be had.
class SdlWindow final : public platform::Window {
public:
    SdlWindow(const SdlVideo& video, const std::string& title);

    platform::PixelSize screenSize() const override { return screen; }
    platform::PixelSize drawableSize() const override;
    bool isDefaultOrientation() const override { return true; }
    /// The screen is upright from the start, so nothing ever asks for this.
    void rotateLeft() override {}
    void setIcon(const base::Bitmap& icon) override;

    /// Drawable pixels for each unit of the mouse's coordinates.
    double density() const;
    bool isMinimised() const;
    /// Shows what has been drawn.
    void present();

private:
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window;
    std::unique_ptr<void, void (*)(void*)> context;
    platform::PixelSize screen;
};

} // namespace desktop
