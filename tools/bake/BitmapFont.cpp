/*
 * Draws the letters of a styled font into one packed picture and writes an XML descriptor with
 * their places, metrics and kerning. The face is opened at the scaled size, so its measures are
 * already in output pixels, whereas the style's own lengths have to be multiplied by the scale.
 * Images, places and glyphs share one index.
 */
#include "BitmapFont.h"

#include "Canvas.h"
#include "Documents.h"
#include "Face.h"
#include "Page.h"

#include <cmath>

namespace bake {
namespace {

/// As a share of the size. Less is not seen, and would make for thousands more pairs.
constexpr double LEAST_KERNING = 0.02;

struct Glyph {
    char32_t code;
    Image image;
    /// From the pen's position on the baseline.
    int left, top;
    /// The face's own, without the style's spacing.
    double advance;
};

// Runs from the top of the capitals down to the baseline at 0. Parts below the baseline take the
// last colour, as Cairo extends a gradient's ends by default.
void fillLetter(cairo_t* cairo, const std::vector<Colour>& colours, double capitalHeight) {
    const Owned<cairo_pattern_t, cairo_pattern_destroy> gradient(
        cairo_pattern_create_linear(0, -capitalHeight, 0, 0));
    for (std::size_t index = 0; index < colours.size(); ++index) {
        const auto [red, green, blue] = colours[index];
        // Three colours lie at 0, 0.5 and 1. A single one would divide zero by zero, hence the
        // case for the first.
        const double offset = index == 0 ? 0 : double(index) / double(colours.size() - 1);
        cairo_pattern_add_color_stop_rgb(gradient.get(), offset, red, green, blue);
    }
    cairo_set_source(cairo, gradient.get());
    cairo_fill(cairo);
}

Glyph drawGlyph(Face& face, char32_t code, const FontStyle& style, int scale) {
    const double outline = style.outline * scale;
    const double shadow = style.shadow * scale;
    const Face::Ink ink = face.ink(code);
    const double margin = outline + 3;
    // Rounded outwards to whole pixels, so nothing is cut off: ink from -0.4 with an outline of 4
    // has a margin of 7 and starts at -8.
    const int left = int(std::floor(ink.left - margin));
    const int top = int(std::floor(ink.top - margin));
    const Canvas canvas(int(std::ceil(ink.right + margin)) - left,
                        int(std::ceil(ink.bottom + margin + shadow)) - top);

    cairo_t* cairo = canvas.cairo();
    const auto trace = [&](double drop) {
        // Resets the matrix so that the shifts of successive traces do not add up. Afterwards the
        // origin is the pen's position on the baseline, which the gradient in `fillLetter` relies
        // on.
        cairo_identity_matrix(cairo);
        cairo_translate(cairo, -left, drop - top);
        face.trace(cairo, code);
    };
    const auto [red, green, blue] = style.outlineColour;
    cairo_set_source_rgb(cairo, red, green, blue);
    // A stroke is centred on the letter's edge, so half of its width lies outside. The fill drawn
    // later covers the inner half.
    cairo_set_line_width(cairo, 2 * outline);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    trace(0);
    if (shadow > 0)
        trace(shadow);
    cairo_stroke(cairo);
    // `cairo_stroke` has used up the path, so the letter is traced again, without the shadow's
    // drop.
    trace(0);
    fillLetter(cairo, style.fill, -face.ink('H').top);

    const Image whole = canvas.image();
    const Rect bounds = whole.trimmedBounds();
    // The crop's offset is added back to keep the pen's position: a canvas from -8 whose ink
    // starts at column 3 gives a left of -5.
    return {code, whole.cropped(bounds), left + bounds.x, top + bounds.y, face.advance({&code, 1})};
}

void addKerning(pugi::xml_node font, Face& face, const std::vector<Glyph>& glyphs, double least) {
    for (const Glyph& first : glyphs)
        for (const Glyph& second : glyphs) {
            // What the pair's advance has beyond the two single ones is the kerning. A pair of 47
            // from letters of 25 and 24 gives -2.
            const double amount = face.advance(std::u32string{first.code, second.code}) -
                                  first.advance - second.advance;
            if (std::abs(amount) >= least)
                addNumbers(font.append_child("kerning"),
                           {{"first", first.code}, {"second", second.code}, {"amount", amount}});
        }
}

} // namespace

void writeBitmapFont(const FontStyle& style, int scale, const fs::path& picture,
                     const fs::path& descriptor) {
    Face face(style, style.size * scale);
    std::vector<Glyph> glyphs;
    // Covers Latin-1 without the control codes 0x7F to 0x9F, which makes 95 and 96, or 191 glyphs.
    for (char32_t code = ' '; code <= 0xFF; ++code)
        if (code < 0x7F || code >= 0xA0)
            glyphs.push_back(drawGlyph(face, code, style, scale));

    std::vector<const Image*> images;
    for (const Glyph& glyph : glyphs)
        images.push_back(&glyph.image);
    const Page page = Page::pack(images, Page::Sides::PowersOfTwo);
    writeFile(picture, page.image.png());

    // Rounded in logical pixels, so that a text stands in the same place at both scales.
    const double base = scale * std::round((style.lineHeight - face.ink('H').top / scale) / 2);
    pugi::xml_document document;
    pugi::xml_node font = document.append_child("font");
    font.append_attribute("image") = picture.filename().c_str();
    // `base` is the baseline's distance from the top of the line, chosen to centre the capitals.
    // At scale 2, with a line height of 50 and an H reaching up 60 pixels, it is 2 * (50 + 30) / 2
    // = 80, which leaves 20 pixels above and below in a line of 100.
    addNumbers(font, {{"width", page.image.width()},
                      {"height", page.image.height()},
                      {"size", style.halvedAt2x ? style.size / scale : style.size},
                      {"lineHeight", style.lineHeight * scale},
                      {"base", base}});
    for (std::size_t index = 0; index < glyphs.size(); ++index) {
        const Glyph& glyph = glyphs[index];
        const Rect& place = page.places[index];
        addNumbers(font.append_child("glyph"),
                   {{"code", glyph.code},
                    {"x", place.x},
                    {"y", place.y},
                    {"w", place.width},
                    {"h", place.height},
                    {"left", glyph.left},
                    {"top", base + glyph.top},
                    {"advance", glyph.advance + style.spacing * scale}});
    }
    // The threshold grows with the scale, so the same pairs count at both: a size of 40 gives 0.8
    // pixels at scale 1 and 1.6 at scale 2.
    addKerning(font, face, glyphs, LEAST_KERNING * style.size * scale);
    writeXml(descriptor, document);
}

} // namespace bake
