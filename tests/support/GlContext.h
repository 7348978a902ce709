#pragma once

#include "base/Bitmap.h"
#include "platform/Window.h"

#include <cstdint>

namespace sim {

/// A real OpenGL ES 2 context that draws to no window and needs no display. It is current from its
/// construction, which throws when there is none to be had.
class GlContext {
public:
    explicit GlContext(platform::PixelSize size);
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;
    ~GlContext();

    platform::PixelSize size() const { return surfaceSize; }
    /// Loses the picture, and keeps textures and programs.
    void resize(platform::PixelSize size);

    /// As 0xRRGGBB, counted from the top left.
    std::uint32_t pixel(int x, int y) const;
    /// Opaque, as a window would show it.
    base::Bitmap picture() const;

private:
    void* context = nullptr;
    void* surface = nullptr;
    platform::PixelSize surfaceSize;
};

} // namespace sim
