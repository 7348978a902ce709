#pragma once

#include "base/Bitmap.h"

namespace platform {

struct PixelSize {
    int width = 0;
    int height = 0;

    bool operator==(const PixelSize&) const = default;
};

/// The surface that the application is shown on: a phone's whole screen, or a window of the
/// desktop that stands in for one.
class Window {
public:
    virtual ~Window() = default;

    /// The full-screen size, which the layout is made for.
    virtual PixelSize screenSize() const = 0;
    /// The size being drawn to. It differs from the screen's once a window has been resized.
    virtual PixelSize drawableSize() const = 0;

    virtual bool isDefaultOrientation() const = 0;
    /// Turns the screen to the rotated-left orientation; `screenResized` follows.
    virtual void rotateLeft() = 0;

    virtual void setIcon(const base::Bitmap& icon) = 0;
};

} // namespace platform
