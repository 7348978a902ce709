/*
 * Reports sizes and orientation from fields that a test sets, and turns the screen by way of the
 * inbox.
 */
#pragma once

#include "platform/Window.h"
#include "support/Inbox.h"

#include <optional>

namespace sim {

class SimWindow final : public platform::Window {
public:
    SimWindow(Inbox& inbox, platform::PixelSize screen) : screen(screen), inbox(inbox) {}

    platform::PixelSize screenSize() const override { return screen; }
    // Dragging the window changes only this size; `screenSize` stays as it was until the screen is
    // turned.
    platform::PixelSize drawableSize() const override { return resizedTo.value_or(screen); }
    bool isDefaultOrientation() const override { return defaultOrientation; }
    void setIcon(const base::Bitmap& bitmap) override { icon = bitmap; }

    void rotateLeft() override {
        // The caller still sees the old size when `rotateLeft` returns. The swap comes before
        // `onTurned`, so whoever is told reads the new one: 480 by 800 has become 800 by 480.
        inbox.post([this] {
            std::swap(screen.width, screen.height);
            defaultOrientation = false;
            onTurned();
        });
    }

    platform::PixelSize screen;
    /// The size that the window has been dragged to.
    std::optional<platform::PixelSize> resizedTo;
    bool defaultOrientation = true;
    base::Bitmap icon;

    /// For the driver, which tells the application.
    std::function<void()> onTurned = [] {};

private:
    Inbox& inbox;
};

} // namespace sim
