/*
 * Pango measures and outlines characters here with hinting and rounding switched off, so that
 * sizes are fractions of a pixel. The constructor prepares one layout with the font and its
 * features, and advance, ink and trace all go through shape, which puts their text into that
 * layout. They share it, so a line from shape must be used up before the next call.
 */
#include "Face.h"

#include <fmt/core.h>

namespace bake {
namespace {

using Description = Owned<PangoFontDescription, pango_font_description_free>;

// Pango quietly takes a similar font when the wanted one is absent. The font it loaded is
// therefore described again, and its family, without regard to case, and its weight are compared
// with the wish.
bool isInstalled(PangoContext* context, const PangoFontDescription* wanted) {
    const Owned<PangoFont, g_object_unref> font(pango_context_load_font(context, wanted));
    if (!font)
        return false;
    const Description found(pango_font_describe(font.get()));
    return g_ascii_strcasecmp(pango_font_description_get_family(found.get()),
                              pango_font_description_get_family(wanted)) == 0 &&
           pango_font_description_get_weight(found.get()) ==
               pango_font_description_get_weight(wanted);
}

} // namespace

Face::Face(const FontStyle& style, double pixels) {
    // The default font map exists once per thread, which ties the Face to the thread that made it.
    const Owned<PangoContext, g_object_unref> context(
        pango_font_map_create_context(pango_cairo_font_map_get_default()));
    const Owned<cairo_font_options_t, cairo_font_options_destroy> options(
        cairo_font_options_create());
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context.get(), options.get());
    pango_context_set_round_glyph_positions(context.get(), false);
    // A fixed language keeps the shaping from following the locale of the machine.
    pango_context_set_language(context.get(), pango_language_from_string("en"));

    const Description description(pango_font_description_new());
    pango_font_description_set_family(description.get(), style.family.c_str());
    pango_font_description_set_weight(description.get(), PangoWeight(style.weight));
    // An absolute size is in pixels rather than points, in units of 1/1024: 32 pixels are 32768.
    pango_font_description_set_absolute_size(description.get(), pixels * PANGO_SCALE);
    if (!isInstalled(context.get(), description.get()))
        throw std::runtime_error(
            fmt::format("the face \"{}\" of weight {} is not installed: install the package {}",
                        style.family, style.weight, style.package));

    layout_.reset(pango_layout_new(context.get()));
    pango_layout_set_font_description(layout_.get(), description.get());
    // A bitmap font has one picture for each character, so a pair must not turn into another shape.
    const Owned<PangoAttrList, pango_attr_list_unref> attributes(pango_attr_list_new());
    // The list takes over the attribute, which is why nothing here frees it.
    pango_attr_list_insert(attributes.get(), pango_attr_font_features_new("liga=0,clig=0,calt=0"));
    pango_layout_set_attributes(layout_.get(), attributes.get());
}

// The text is shaped as a whole, so kerning counts: the advance of a pair less those of its two
// characters is the kerning between them.
double Face::advance(std::u32string_view text) {
    PangoRectangle box;
    pango_layout_line_get_extents(shape(text), nullptr, &box);
    return pango_units_to_double(box.width);
}

Face::Ink Face::ink(char32_t code) {
    PangoRectangle box;
    pango_layout_line_get_extents(shape({&code, 1}), &box, nullptr);
    // Pango's y grows downwards from the baseline, so `top` is negative for ink above it.
    return {pango_units_to_double(box.x), pango_units_to_double(box.y),
            pango_units_to_double(box.x + box.width), pango_units_to_double(box.y + box.height)};
}

void Face::trace(cairo_t* cairo, char32_t code) {
    // The line's path starts at the current point, which is taken as the left end of the baseline.
    cairo_move_to(cairo, 0, 0);
    pango_cairo_layout_line_path(cairo, shape({&code, 1}));
}

// The line belongs to the layout and goes stale with the next text. Only the first line is
// returned, so a text must not contain a line break.
PangoLayoutLine* Face::shape(std::u32string_view text) {
    std::string utf8;
    for (const char32_t code : text) {
        char bytes[6];
        // The call returns the number of bytes written, without a terminator: two for U+00E9.
        utf8.append(bytes, g_unichar_to_utf8(code, bytes));
    }
    pango_layout_set_text(layout_.get(), utf8.data(), int(utf8.size()));
    return pango_layout_get_line_readonly(layout_.get(), 0);
}

} // namespace bake
