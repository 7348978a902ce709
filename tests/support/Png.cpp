/*
 * Encodes a bitmap into PNG bytes in memory through libspng and writes such bytes to a file. Both
 * steps report failure by throwing.
 */
#include "support/Png.h"

#include <spng.h>

#include <fstream>
#include <memory>

namespace sim {

base::Bytes encodePng(const base::Bitmap& bitmap) {
    const std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> encoder(
        spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
    base::Bytes png;
    // The encoder calls this repeatedly with pieces of the output; returning 0 tells it to go on.
    const auto append = [](spng_ctx* /*encoder*/, void* target, void* data, std::size_t size) {
        auto& bytes = *static_cast<base::Bytes*>(target);
        const auto* first = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), first, first + size);
        return 0;
    };
    spng_ihdr header{.width = static_cast<std::uint32_t>(bitmap.width),
                     .height = static_cast<std::uint32_t>(bitmap.height),
                     .bit_depth = 8,
                     .color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA};
    // The target and the header must be set before encoding. The pixels are taken in the header's
    // format, so their size has to be width * height * 4.
    if (spng_set_png_stream(encoder.get(), append, &png) != 0 ||
        spng_set_ihdr(encoder.get(), &header) != 0 ||
        spng_encode_image(encoder.get(), bitmap.pixels.data(), bitmap.pixels.size(), SPNG_FMT_PNG,
                          SPNG_ENCODE_FINALIZE) != 0) {
        throw std::runtime_error("The bitmap cannot be made a PNG");
    }
    return png;
}

void writePng(const std::filesystem::path& path, const base::Bitmap& bitmap) {
    // A bare file name has no parent path; making it absolute first gives the current folder.
    std::filesystem::create_directories(std::filesystem::absolute(path).parent_path());
    std::ofstream file(path, std::ios::binary);
    // Flushing inside the check brings out write errors that the destructor would swallow.
    if (!(file << base::asText(encodePng(bitmap)) << std::flush)) {
        throw std::runtime_error("Cannot write " + path.string());
    }
}

} // namespace sim
