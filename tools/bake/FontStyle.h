// The description of a bitmap font, as read from its file under `fonts/`. Lengths are in logical
// pixels at the font's own size.
#pragma once

#include "Files.h"

namespace bake {

struct Colour {
    double red, green, blue;
};

struct FontStyle {
    std::string family;
    int weight;
    /// The Debian package that holds the face and its licence.
    std::string package;
    double size;
    double lineHeight;
    /// Added to every advance, so that an outline does not eat into the letter before.
    double spacing;
    /// One colour, or a gradient from the top of the capitals down to the baseline.
    std::vector<Colour> fill;
    Colour outlineColour;
    double outline;
    /// How far the outline is drawn out downwards.
    double shadow;
    /// Whether the 2x font declares half its size.
    bool halvedAt2x;

    static FontStyle read(const fs::path& file);
};

} // namespace bake
