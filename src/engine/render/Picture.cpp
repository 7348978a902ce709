/*
 * Pixels are made on demand: `load` hands out the waiting bitmap first and calls the source after
 * that. The helpers wrap pictures in textures measured in logical pixels.
 */
#include "engine/render/Picture.h"

#include "base/Error.h"

#include <fmt/core.h>

#include <utility>

namespace engine {

Picture::Picture(Source source, Kind kind, std::optional<base::Bitmap> firstPixels)
    : source(std::move(source)), pictureKind(kind), waiting(std::move(firstPixels)) {}

std::optional<base::Bitmap> Picture::load() const {
    if (waiting || !source) {
        // The waiting bitmap is moved out, so it is given once. With no source left either, the
        // result is empty.
        return std::exchange(waiting, std::nullopt);
    }
    try {
        return source();
    } catch (const base::Error& error) {
        fmt::print(stderr, "A picture is left out: {}\n", error.what());
        // Later loads now end in the branch above, so a failure is reported once and not tried
        // again.
        source = nullptr;
        return std::nullopt;
    }
}

Texture wholeTexture(PicturePtr picture, int width, int height, double scale) {
    // 200 pixels at scale 2 make a region 200 wide but a logical width of 100.
    return {.picture = std::move(picture),
            .region = {0, 0, static_cast<double>(width), static_cast<double>(height)},
            .trimmed = {0, 0, width / scale, height / scale},
            .width = width / scale,
            .height = height / scale};
}

TexturePtr makeTexture(base::Bitmap bitmap, double scale) {
    const int width = bitmap.width;
    const int height = bitmap.height;
    auto picture = std::make_shared<Picture>([bitmap = std::move(bitmap)] { return bitmap; });
    return std::make_shared<Texture>(wholeTexture(std::move(picture), width, height, scale));
}

TexturePtr makeWhiteTexture() {
    return makeTexture({1, 1, {0xFF, 0xFF, 0xFF, 0xFF}});
}

} // namespace engine
