// An installed typeface at one size, unhinted. It measures texts and traces their outlines, in
// pixels, and belongs to the thread that made it.
#pragma once

#include "FontStyle.h"
#include "Owned.h"

#include <pango/pangocairo.h>

namespace bake {

class Face {
public:
    /// A box about the pen's position on the baseline.
    struct Ink {
        double left, top, right, bottom;
    };

    /// Throws if the face is not installed, rather than take another one.
    Face(const FontStyle& style, double pixels);

    double advance(std::u32string_view text);
    Ink ink(char32_t code);
    /// Adds the character's outline to the path, with the pen at the origin.
    void trace(cairo_t* cairo, char32_t code);

private:
    PangoLayoutLine* shape(std::u32string_view text);

    Owned<PangoLayout, g_object_unref> layout_;
};

} // namespace bake
