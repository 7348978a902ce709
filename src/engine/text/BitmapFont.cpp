/*
 * Serves glyphs from one sheet that holds the font's picture at three sizes. The picture's source
 * is wrapped, so that the smaller copies are added to the pixels it gives, and texture() moves a
 * glyph's region to the copy that suits the scale. The offsets there must match the places that
 * withSmallerCopies writes to.
 */
#include "engine/text/BitmapFont.h"

#include <algorithm>

namespace engine {

namespace {

/// Bilinear sampling skips pixels of a picture that is shrunk to less than half.
constexpr double LEAST_CLEAN_SCALE = 0.5;

std::uint8_t* pixelAt(base::Bitmap& bitmap, int x, int y) {
    return &bitmap.pixels[(static_cast<std::size_t>(y) * bitmap.width + x) * 4];
}

/// Copies the top rows from `fromX` on at half their size, giving `width` x `height` pixels.
void halve(base::Bitmap& sheet, int fromX, int toX, int toY, int width, int height) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* upper = pixelAt(sheet, fromX + 2 * x, 2 * y);
            const std::uint8_t* lower = pixelAt(sheet, fromX + 2 * x, 2 * y + 1);
            std::uint8_t* result = pixelAt(sheet, toX + x, toY + y);
            for (int i = 0; i < 4; ++i) {
                // The 2 rounds to nearest: 255, 255, 0 and 0 give 128.
                result[i] = static_cast<std::uint8_t>(
                    (upper[i] + upper[i + 4] + lower[i] + lower[i + 4] + 2) / 4);
            }
        }
    }
}

/// With the half-size copy to its right, and the quarter-size copy below that.
base::Bitmap withSmallerCopies(base::Bitmap full) {
    const int width = full.width;
    const int height = full.height;
    base::Bitmap sheet{width + width / 2, height};
    sheet.pixels.resize(std::size_t{4} * sheet.width * height);
    for (int y = 0; y < height; ++y) {
        std::copy_n(pixelAt(full, 0, y), 4 * width, pixelAt(sheet, 0, y));
    }
    // A picture of 100 x 40 gives a sheet of 150 x 40, with the half at (100, 0) and the quarter
    // at (100, 20). The quarter is made from the half, so the half comes first.
    halve(sheet, 0, width, 0, width / 2, height / 2);
    halve(sheet, width, width, height / 2, width / 4, height / 4);
    return sheet;
}

} // namespace

BitmapFont::BitmapFont(Face face, Picture::Source pixels)
    : face(std::move(face)), picture(std::make_shared<Picture>([pixels = std::move(pixels)] {
          return withSmallerCopies(pixels());
      })) {}

const BitmapFont::Glyph* BitmapFont::glyph(char32_t character) const {
    const auto found = face.glyphs.find(character);
    return found == face.glyphs.end() ? nullptr : &found->second;
}

double BitmapFont::kerning(char32_t first, char32_t second) const {
    const auto found = face.kerning.find({first, second});
    return found == face.kerning.end() ? 0 : found->second;
}

Texture BitmapFont::texture(const Glyph& glyph, double zoom) const {
    // Device pixels per picture pixel. A region 40 wide for an area 20 wide gives 0.5 at zoom 1,
    // which still uses the full copy; zoom 0.9 gives 0.45 and the half, zoom 0.4 gives 0.2 and the
    // quarter. The region's width must not be 0.
    const double scale = zoom * glyph.area.width / glyph.region.width;
    Transform toCopy;
    if (scale < LEAST_CLEAN_SCALE / 2) {
        toCopy = {.a = 0.25, .d = 0.25, .tx = face.pictureWidth, .ty = face.pictureHeight / 2};
    } else if (scale < LEAST_CLEAN_SCALE) {
        toCopy = {.a = 0.5, .d = 0.5, .tx = face.pictureWidth};
    }
    return {.picture = picture, .region = toCopy.apply(glyph.region), .trimmed = glyph.area};
}

} // namespace engine
