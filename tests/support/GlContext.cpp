/*
 * Opens one EGL display for the process and gives each context an offscreen surface on it.
 * Construction ends in resize(), which makes the surface and binds it to the calling thread.
 * Reading back uses whichever context is current, so a second one made on the same thread takes
 * over the reads of the first. GL counts rows from the bottom and callers from the top, so both
 * readers turn the picture over.
 */
#include "support/GlContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace sim {

namespace {

struct Display {
    EGLDisplay handle = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
};

Display openDisplay() {
    const std::array<EGLint, 7> wanted{
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_RED_SIZE, 8,
        EGL_NONE};
    Display display{eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr)};
    std::array<EGLConfig, 256> configs{};
    EGLint count = 0;
    // A failed initialization leaves the count at 0, so the loop is skipped and the error below is
    // thrown.
    if (eglInitialize(display.handle, nullptr, nullptr) == EGL_TRUE) {
        eglChooseConfig(display.handle, wanted.data(), configs.data(), configs.size(), &count);
    }
    // Those with more bits than were asked for come first.
    for (EGLint i = 0; i < count; ++i) {
        EGLint redBits = 0;
        eglGetConfigAttrib(display.handle, configs.at(i), EGL_RED_SIZE, &redBits);
        // Exactly 8 bits, so that a 10-bit configuration, which would sort first, does not round
        // the colours differently.
        if (redBits == 8) {
            display.config = configs.at(i);
            return display;
        }
    }
    throw std::runtime_error("There is no OpenGL ES 2 driver that works without a display");
}

/// Open for the life of the process: loading the driver takes longer than most tests.
const Display& display() {
    // If opening throws, nothing is kept, and the next call tries again.
    static const Display opened = openDisplay();
    return opened;
}

} // namespace

GlContext::GlContext(platform::PixelSize size) {
    const std::array<EGLint, 3> version{EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    // A failure here shows up in resize(), where a surface cannot be made current without a
    // context.
    context = eglCreateContext(display().handle, display().config, EGL_NO_CONTEXT, version.data());
    resize(size);
}

GlContext::~GlContext() {
    // EGL puts off destroying what is current, so the context is released first.
    eglMakeCurrent(display().handle, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroySurface(display().handle, surface);
    eglDestroyContext(display().handle, context);
}

void GlContext::resize(platform::PixelSize size) {
    if (surface != EGL_NO_SURFACE) {
        // The old surface is still current here; EGL frees it once the new one is bound below.
        eglDestroySurface(display().handle, surface);
    }
    const std::array<EGLint, 5> sides{EGL_WIDTH, size.width, EGL_HEIGHT, size.height, EGL_NONE};
    surface = eglCreatePbufferSurface(display().handle, display().config, sides.data());
    if (eglMakeCurrent(display().handle, surface, surface, context) != EGL_TRUE) {
        throw std::runtime_error("An OpenGL ES 2 context could not be made");
    }
    surfaceSize = size;
}

std::uint32_t GlContext::pixel(int x, int y) const {
    // glReadPixels reports no error outside the surface and leaves the values undefined.
    if (x < 0 || x >= surfaceSize.width || y < 0 || y >= surfaceSize.height) {
        throw std::out_of_range("The pixel lies outside the drawable");
    }
    std::array<std::uint8_t, 4> rgba{};
    // In a drawable 1920 high, y = 0 reads GL row 1919.
    glReadPixels(x, surfaceSize.height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba[0] << 16U | rgba[1] << 8U | rgba[2];
}

base::Bitmap GlContext::picture() const {
    const auto [width, height] = surfaceSize;
    const std::ptrdiff_t stride = std::ptrdiff_t{4} * width;
    // Rows are whole multiples of four bytes, so GL's default packing adds no padding.
    base::Bytes pixels(stride * height);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Swaps each row with its mirror image: of 5 rows, 0 goes with 4 and 1 with 3, and the middle
    // one stays.
    for (int y = 0; y < height / 2; ++y) {
        const auto row = pixels.begin() + y * stride;
        std::swap_ranges(row, row + stride, pixels.end() - (y + 1) * stride);
    }
    for (std::size_t alpha = 3; alpha < pixels.size(); alpha += 4) {
        pixels[alpha] = 0xFF;
    }
    return {width, height, std::move(pixels)};
}

} // namespace sim
