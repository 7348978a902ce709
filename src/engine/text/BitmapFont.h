#pragma once

#include "engine/render/Picture.h"

#include <map>

namespace engine {

/// Baked glyphs and their spacing. Lengths are logical pixels at the font's own size.
///
/// Its picture is kept at full, half and quarter size side by side, and a glyph is taken from the
/// copy that suits the screen. That is as clean as mipmaps, sharper, and cheaper without a GPU.
class BitmapFont {
public:
    struct Glyph {
        /// In the picture's pixels.
        Rect region;
        /// From the pen, at the top of the line.
        Rect area;
        double advance = 0;
    };

    struct Face {
        double size = 0;
        double lineHeight = 0;
        double pictureWidth = 0;
        double pictureHeight = 0;
        std::map<char32_t, Glyph> glyphs;
        std::map<std::pair<char32_t, char32_t>, double> kerning;
    };

    BitmapFont(Face face, Picture::Source pixels);

    double size() const { return face.size; }
    double lineHeight() const { return face.lineHeight; }
    /// Null for a character that was not baked.
    const Glyph* glyph(char32_t character) const;
    double kerning(char32_t first, char32_t second) const;

    /// The glyph with the pen at its origin, for showing at `zoom` device pixels per logical one.
    Texture texture(const Glyph& glyph, double zoom) const;

private:
    Face face;
    PicturePtr picture;
};

} // namespace engine
