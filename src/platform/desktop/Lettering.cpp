/*
 * Turns shaped lines of text into one bitmap, in two stages. Each line added is broken into its
 * runs, and each run is kept as an outline in device pixels with a colour of its own. Painting
 * measures all the outlines together, sizes a bitmap round them, lays the glow down first and
 * fills the runs over it. The sketch context serves both stages for building and measuring paths,
 * and each use starts by clearing the path left by the last.
 */
#include "platform/desktop/Lettering.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace desktop {

namespace {

/// Ink beyond this is cut off.
constexpr double LONGEST_SIDE = 4096;
/// Cairo leaves out the glyphs that lie far outside a surface.
constexpr cairo_rectangle_t SKETCH_AREA{0, 0, LONGEST_SIDE, LONGEST_SIDE};
constexpr double WIDEST_RIM = 64;

/// A strong glow is solid nearly as far as its blur reaches, so it is drawn as a stroke.
double rimWidth(const platform::TextGlow& glow) {
    // Written as a negation so that NaN in either value also gives no rim.
    if (!(glow.blur > 0 && glow.strength > 0)) {
        return 0;
    }
    // The rim widens with strength towards three quarters of the blur: a blur of 8 gives 3 at
    // strength 1 and 4.5 at strength 3.
    return std::min(0.75 * glow.blur * (1 - 1 / (1 + glow.strength)), WIDEST_RIM);
}

std::optional<std::uint32_t> ownColor(const PangoItem& item) {
    for (const GSList* link = item.analysis.extra_attrs; link != nullptr; link = link->next) {
        if (const auto* found =
                pango_attribute_as_color(static_cast<PangoAttribute*>(link->data))) {
            const PangoColor& color = found->color;
            // Pango's channels have 16 bits, of which the upper 8 are kept: red 0xFFFF, green
            // 0x8080 and blue 0 give 0xFF8000.
            return (color.red >> 8U) << 16U | (color.green >> 8U) << 8U | color.blue >> 8U;
        }
    }
    return std::nullopt;
}

void setColor(cairo_t* canvas, std::uint32_t color) {
    const auto channel = [color](unsigned shift) { return (color >> shift & 0xFFU) / 255.0; };
    cairo_set_source_rgb(canvas, channel(16), channel(8), channel(0));
}

/// Cairo's pixels are words of ARGB in the machine's byte order.
void reorderToRgba(base::Bytes& pixels) {
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        std::uint32_t word = 0;
        // The whole word is read before its bytes are overwritten: 0x80402010 becomes the bytes 40
        // 20 10 80. The colours stay multiplied by their alpha.
        std::memcpy(&word, &pixels[i], 4);
        pixels[i] = static_cast<std::uint8_t>(word >> 16U);
        pixels[i + 1] = static_cast<std::uint8_t>(word >> 8U);
        pixels[i + 2] = static_cast<std::uint8_t>(word);
        pixels[i + 3] = static_cast<std::uint8_t>(word >> 24U);
    }
}

} // namespace

Lettering::Lettering(double zoom, std::uint32_t color)
    : zoom(zoom), plainColor(color),
      sketch(canvasOn(cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, &SKETCH_AREA))) {}

void Lettering::addLine(const PangoLayoutLine& line, double left, double baseline) {
    if (std::abs(baseline) > LONGEST_SIDE) {
        return;
    }
    cairo_t* canvas = sketch.get();
    for (const GSList* link = line.runs; link != nullptr; link = link->next) {
        const auto& run = *static_cast<const PangoGlyphItem*>(link->data);
        // The copy below takes the whole current path, so without this each run would also hold
        // the ones before it.
        cairo_new_path(canvas);
        cairo_move_to(canvas, left, baseline);
        // The zoom applies to the glyphs alone. It is undone before the path is copied, as cairo
        // gives a copy in the units of that moment and would divide the zoom out again.
        cairo_save(canvas);
        cairo_scale(canvas, zoom, zoom);
        pango_cairo_glyph_string_path(canvas, run.item->analysis.font, run.glyphs);
        cairo_restore(canvas);
        runs.push_back({{cairo_copy_path(canvas), cairo_path_destroy},
                        ownColor(*run.item).value_or(plainColor)});
        // The width is in Pango units, 1024 to a pixel: 10240 at a zoom of 2 moves the next run on
        // by 20.
        left += zoom * pango_units_to_double(pango_glyph_string_get_width(run.glyphs));
    }
}

platform::RenderedText Lettering::paint(const std::optional<platform::TextGlow>& glow) const {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    appendOutlines(sketch.get());
    cairo_path_extents(sketch.get(), &left, &top, &right, &bottom);
    // Text without ink, such as spaces alone, ends here.
    if (right <= left || bottom <= top) {
        return {};
    }

    const double rim = glow ? rimWidth(*glow) : 0;
    // Whole pixels, with one to spare on each side. Ink from 2.3 to 10.6 without a rim gives a
    // left of 1 and a width of 11.
    left = std::floor(left - rim) - 1;
    top = std::floor(top - rim) - 1;
    const int width = static_cast<int>(std::min(std::ceil(right + rim) + 1 - left, LONGEST_SIDE));
    const int height = static_cast<int>(std::min(std::ceil(bottom + rim) + 1 - top, LONGEST_SIDE));
    base::Bytes pixels(static_cast<std::size_t>(width) * height * 4);
    {
        // The canvas draws straight into the memory of the pixels, so it has to be gone before
        // they are reordered.
        const Canvas owned = canvasOn(cairo_image_surface_create_for_data(
            pixels.data(), CAIRO_FORMAT_ARGB32, width, height, width * 4));
        cairo_t* canvas = owned.get();
        cairo_translate(canvas, -left, -top);
        if (rim > 0) {
            appendOutlines(canvas);
            setColor(canvas, glow->color);
            // Half of a stroke falls inside the outline, so it takes twice the rim to reach that
            // far outside. Round joins keep sharp corners from spiking past the margin.
            cairo_set_line_width(canvas, 2 * rim);
            cairo_set_line_join(canvas, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(canvas);
            cairo_fill(canvas);
        }
        for (const Run& run : runs) {
            cairo_append_path(canvas, run.outline.get());
            setColor(canvas, run.color);
            cairo_fill(canvas);
        }
    }
    reorderToRgba(pixels);
    return {{width, height, std::move(pixels)}, static_cast<int>(left), static_cast<int>(top)};
}

Lettering::Canvas Lettering::canvasOn(cairo_surface_t* surface) {
    Canvas canvas(cairo_create(surface), cairo_destroy);
    // The context holds a reference of its own, so the surface now lives just as long as the
    // canvas.
    cairo_surface_destroy(surface);
    return canvas;
}

void Lettering::appendOutlines(cairo_t* canvas) const {
    cairo_new_path(canvas);
    for (const Run& run : runs) {
        cairo_append_path(canvas, run.outline.get());
    }
}

} // namespace desktop
