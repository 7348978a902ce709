/*
 * RGBA pictures are trimmed, cropped, pasted and turned into PNG and back here. The pixels lie row
 * by row without gaps, which lets cropped copy whole rows and lets libspng work on the vector
 * directly. Failures of libspng come back as codes, which check turns into exceptions.
 */
#include "Image.h"

#include "Owned.h"

#include <spng.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace bake {
namespace {

using PngContext = Owned<spng_ctx, spng_ctx_free>;

void check(int result) {
    if (result != SPNG_OK)
        throw std::runtime_error(std::string("PNG: ") + spng_strerror(result));
}

} // namespace

Image::Image(int width, int height)
    : width_(width), height_(height), pixels_(std::size_t(width) * height) {}

Image Image::fromPng(std::string_view bytes) {
    const PngContext context(spng_ctx_new(0));
    check(spng_set_png_buffer(context.get(), bytes.data(), bytes.size()));
    spng_ihdr header{};
    // The header has to be read first, as it gives the size of the buffer to decode into.
    check(spng_get_ihdr(context.get(), &header));
    Image image(int(header.width), int(header.height));
    check(spng_decode_image(context.get(), image.pixels_.data(),
                            image.pixels_.size() * sizeof(Pixel), SPNG_FMT_RGBA8, 0));
    return image;
}

// Finds the pixels that are not fully clear and keeps one more pixel on each side where the
// picture has room. Right and bottom are exclusive, hence the 2. A lone pixel at (5, 5) of a 10 by
// 10 picture gives {4, 4, 3, 3}; at (0, 0) it gives {0, 0, 2, 2}.
Rect Image::trimmedBounds() const {
    int left = width_, top = height_, right = 0, bottom = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (at(x, y).a != 0) {
                left = std::min(left, x - 1);
                top = std::min(top, y - 1);
                right = std::max(right, x + 2);
                // Rows are visited downwards, so the last hit is the lowest.
                bottom = y + 2;
            }
    // A visible pixel makes `right` at least 2, so 0 means that there was none.
    if (right == 0)
        return {0, 0, 1, 1};
    left = std::max(left, 0);
    top = std::max(top, 0);
    return {left, top, std::min(right, width_) - left, std::min(bottom, height_) - top};
}

// `part` must lie within the picture, for it is not clamped here.
Image Image::cropped(Rect part) const {
    Image result(part.width, part.height);
    for (int y = 0; y < part.height; ++y)
        std::copy_n(&at(part.x, part.y + y), part.width, &result.at(0, y));
    return result;
}

// Divides the colours by alpha, adding half of it to round to the nearest: 64 at alpha 128 gives
// (16320 + 64) / 128 = 128. The minimum holds a channel that exceeds its alpha at 255. Clear
// pixels are passed over, as they would divide by zero.
Image Image::unpremultiplied() const {
    Image result = *this;
    for (Pixel& pixel : result.pixels_)
        if (pixel.a != 0)
            for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b})
                *channel = std::uint8_t(std::min(255, (*channel * 255 + pixel.a / 2) / pixel.a));
    return result;
}

// Overwrites rather than blends. The edge pixels are repeated `border` times outwards, so the
// target needs that much room around the picture: with border 1, column -1 takes the colour of
// column 0.
void Image::paste(const Image& image, int x, int y, int border) {
    for (int row = -border; row < image.height_ + border; ++row)
        for (int column = -border; column < image.width_ + border; ++column)
            at(x + column, y + row) = image.at(std::clamp(column, 0, image.width_ - 1),
                                               std::clamp(row, 0, image.height_ - 1));
}

std::string Image::png() const {
    const PngContext context(spng_ctx_new(SPNG_CTX_ENCODER));
    spng_ihdr header{.width = std::uint32_t(width_),
                     .height = std::uint32_t(height_),
                     .bit_depth = 8,
                     .color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA};
    check(spng_set_ihdr(context.get(), &header));
    check(spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1));
    // Unfiltered rows decode fastest, and flat cartoon colours gain little from a filter.
    check(spng_set_option(context.get(), SPNG_FILTER_CHOICE, SPNG_DISABLE_FILTERING));
    check(spng_set_option(context.get(), SPNG_IMG_COMPRESSION_LEVEL, 4));
    check(spng_encode_image(context.get(), pixels_.data(), pixels_.size() * sizeof(Pixel),
                            SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE));
    std::size_t size = 0;
    int result = SPNG_OK;
    // The buffer passes to the caller and was allocated with malloc, hence std::free. The result
    // is checked before the bytes are copied into the string.
    const Owned<void, std::free> bytes(spng_get_png_buffer(context.get(), &size, &result));
    check(result);
    return {static_cast<const char*>(bytes.get()), size};
}

} // namespace bake
