/*
 * Decodes PNGs with libspng through a short-lived `PngFile`, which reads the whole file, sets up
 * the decoder and then gives either the size or the pixels. Each public call makes its own, so
 * nothing is kept between calls. The status codes of libspng pass through `check`, which turns a
 * failure into an exception.
 */
#include "engine/assets/Png.h"

#include "base/Error.h"

#include <spng.h>

#include <memory>

namespace engine {

namespace {

constexpr std::uint32_t LONGEST_SIDE = 4096;

class PngFile {
public:
    PngFile(const platform::Files& files, const std::string& path)
        : path(path), bytes(files.read(path)) {
        if (!bytes) {
            throw base::Error(path + " cannot be read", base::Error::Kind::Io);
        }
        // Set before the header is read, so a picture with a side over 4096 fails in `size`,
        // before `decode` allocates a buffer for it.
        check(spng_set_image_limits(decoder.get(), LONGEST_SIDE, LONGEST_SIDE));
        check(spng_set_png_buffer(decoder.get(), bytes->data(), bytes->size()));
    }

    platform::PixelSize size() const {
        spng_ihdr header{};
        check(spng_get_ihdr(decoder.get(), &header));
        return {static_cast<int>(header.width), static_cast<int>(header.height)};
    }

    base::Bitmap decode() const {
        const auto [width, height] = size();
        base::Bytes pixels(std::size_t{4} * width * height);
        check(spng_decode_image(decoder.get(), pixels.data(), pixels.size(), SPNG_FMT_RGBA8, 0));
        return {width, height, std::move(pixels)};
    }

private:
    void check(int result) const {
        if (result != SPNG_OK) {
            throw base::Error(path + ": " + spng_strerror(result), base::Error::Kind::Syntax);
        }
    }

    std::string path;
    std::optional<base::Bytes> bytes;
    // Declared after `bytes` and so destroyed first: libspng reads from that buffer without
    // copying it.
    std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> decoder{spng_ctx_new(0), spng_ctx_free};
};

} // namespace

base::Bitmap loadBitmap(const platform::Files& files, const std::string& path) {
    return PngFile(files, path).decode();
}

platform::PixelSize readPngSize(const platform::Files& files, const std::string& path) {
    return PngFile(files, path).size();
}

} // namespace engine
