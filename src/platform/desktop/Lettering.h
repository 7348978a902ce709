#pragma once

#include "platform/DeviceFont.h"

#include <cairo.h>
#include <pango/pango.h>

#include <memory>
#include <vector>

namespace desktop {

/// Gathers the outlines of lines of glyphs, then paints them into a bitmap that holds all their
/// ink. As outlines, letters keep their exact places between pixels and can be given a rim.
/// Positions are device pixels.
class Lettering {
public:
    /// `zoom` is the number of device pixels to a pixel of the shaped text.
    Lettering(double zoom, std::uint32_t color);

    void addLine(const PangoLayoutLine& line, double left, double baseline);
    platform::RenderedText paint(const std::optional<platform::TextGlow>& glow) const;

private:
    using Canvas = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

    struct Run {
        std::unique_ptr<cairo_path_t, decltype(&cairo_path_destroy)> outline;
        std::uint32_t color = 0;
    };

    static Canvas canvasOn(cairo_surface_t* surface);
    void appendOutlines(cairo_t* canvas) const;

    double zoom;
    std::uint32_t plainColor;
    /// Has no pixels; it only collects paths.
    Canvas sketch;
    std::vector<Run> runs;
};

} // namespace desktop
