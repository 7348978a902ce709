/*
 * Image pixels and Cairo's 32-bit words are converted into each other here, alpha in the top byte
 * and then red, green and blue. Both directions reach the words through rowOf and have to keep
 * Cairo informed: draw marks its copy dirty after writing, and image flushes before reading. The
 * channel values pass unchanged, so images on either side hold colours already multiplied by
 * alpha, as ARGB32 does.
 */
#include "Canvas.h"

#include <stdexcept>

namespace bake {
namespace {

// The stride counts bytes and may exceed four times the width, so the row is found before the
// cast.
std::uint32_t* rowOf(cairo_surface_t* surface, int y) {
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                            std::size_t(y) *
                                                cairo_image_surface_get_stride(surface));
}

} // namespace

Canvas::Canvas(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cairo_(cairo_create(surface_.get())) {
    // A context made on a failed surface carries an error too, so this one check covers both
    // members.
    if (const cairo_status_t status = cairo_status(cairo()); status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(cairo_status_to_string(status));
}

void Canvas::draw(const Image& image, int x, int y) {
    const Canvas copy(image.width(), image.height());
    for (int row = 0; row < image.height(); ++row) {
        std::uint32_t* words = rowOf(copy.surface_.get(), row);
        for (int column = 0; column < image.width(); ++column) {
            const Pixel pixel = image.at(column, row);
            // Red 255, green 128, blue 0 at full alpha becomes 0xFFFF8000.
            words[column] = pixel.a << 24 | pixel.r << 16 | pixel.g << 8 | pixel.b;
        }
    }
    cairo_surface_mark_dirty(copy.surface_.get());
    cairo_set_source_surface(cairo(), copy.surface_.get(), x, y);
    cairo_paint(cairo());
}

Image Canvas::image() const {
    cairo_surface_flush(surface_.get());
    Image result(cairo_image_surface_get_width(surface_.get()),
                 cairo_image_surface_get_height(surface_.get()));
    for (int y = 0; y < result.height(); ++y) {
        const std::uint32_t* words = rowOf(surface_.get(), y);
        for (int x = 0; x < result.width(); ++x)
            result.at(x, y) = {std::uint8_t(words[x] >> 16), std::uint8_t(words[x] >> 8),
                               std::uint8_t(words[x]), std::uint8_t(words[x] >> 24)};
    }
    return result;
}

} // namespace bake
