/*
 * Shapes marked-up text with Pango at one fixed size and keeps the results. A call turns the text
 * and style into a request whose lengths are relative to the font size, looks it up, and on a miss
 * parses the markup, lays it out and measures the lines. The font map and context are set up once
 * and shared by the layouts.
 */
#include "platform/desktop/TextShaper.h"

#include "base/Unicode.h"
#include "platform/desktop/TextMarkup.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

constexpr std::size_t MAX_CACHED_TEXTS = 512;
// Pango takes a width of -1 as no limit; a width of 0 would break wherever it can.
constexpr int NO_WRAP = -1;

/// Han characters are drawn differently from country to country.
std::string hanVariant(std::string_view language) {
    const std::string tag = base::toLowerAscii(language);
    if (tag.starts_with("ja")) {
        return "JP";
    }
    if (tag.starts_with("ko")) {
        return "KR";
    }
    if (tag.starts_with("zh-hk") || tag.starts_with("zh-mo")) {
        return "HK";
    }
    // A tag such as "zh-Hant-HK" ends up here as TC, because the test for HK looks just at what
    // follows "zh-". Languages that use no Han characters get SC.
    return tag.starts_with("zh-hant") || tag.starts_with("zh-tw") ? "TC" : "SC";
}

std::string families(std::string_view language) {
    return "Noto Sans,Noto Sans Thai,Noto Sans Devanagari,Noto Sans CJK " + hanVariant(language) +
           ",Noto Sans Arabic,Noto Sans Hebrew,Noto Sans Symbols2,sans-serif";
}

/// A length in ems, kept within limits, as Pango's units.
int toUnits(double ems, double lowest, double highest) {
    // NaN would pass through the clamp, and converting it to an integer is undefined. The limits
    // keep the product within an int: 10000 ems of 32 pixels at 1024 units each make 327680000.
    return std::isnan(ems)
               ? 0
               : pango_units_from_double(std::clamp(ems, lowest, highest) * TextShaper::SIZE);
}

PangoAttribute* colorAttribute(const MarkedText::Span& span) {
    const auto channel = [&](unsigned shift) {
        // Pango's channels have 16 bits. Multiplying by 0x101 repeats the byte, so 0xFF becomes
        // 0xFFFF and 0x80 becomes 0x8080.
        return static_cast<guint16>((span.color >> shift & 0xFFU) * 0x101U);
    };
    PangoAttribute* attribute = pango_attr_foreground_new(channel(16), channel(8), channel(0));
    attribute->start_index = static_cast<guint>(span.start);
    attribute->end_index = static_cast<guint>(span.end);
    return attribute;
}

// The line pointers belong to the layout, so the result takes the layout along with them. Moving
// the smart pointer leaves the layout itself in place, and the pointers stay valid.
ShapedText measured(GObjectPtr<PangoLayout> layout) {
    ShapedText shaped;
    for (const GSList* link = pango_layout_get_lines_readonly(layout.get()); link != nullptr;
         link = link->next) {
        const auto* line = static_cast<const PangoLayoutLine*>(link->data);
        double width = 0;
        for (const GSList* run = line->runs; run != nullptr; run = run->next) {
            // The width is the sum of the glyphs' advances; a line without runs stays at 0.
            width += pango_units_to_double(
                pango_glyph_string_get_width(static_cast<PangoGlyphItem*>(run->data)->glyphs));
        }
        shaped.lines.push_back({line, width});
        shaped.width = std::max(shaped.width, width);
    }
    shaped.missingGlyphs = pango_layout_get_unknown_glyphs_count(layout.get());
    shaped.layout = std::move(layout);
    return shaped;
}

} // namespace

TextShaper::TextShaper()
    : fonts(pango_cairo_font_map_new()), context(pango_font_map_create_context(fonts.get())) {
    // Slight hinting sharpens the tops and bottoms of letters and leaves their widths alone.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    // Unrounded metrics and positions keep widths proportional when the caller scales the glyphs.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context.get(), options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context.get(), FALSE);
    pango_context_set_language(context.get(), pango_language_from_string("en"));
}

const ShapedText& TextShaper::shape(const std::string& html, const platform::TextStyle& style) {
    // Lengths are divided by the font size, so a wrap width of 200 at size 20 and one of 100 at
    // size 10 both become 10 ems, or 320 pixels here, and share an entry.
    Request request{.html = html.substr(0, MAX_MARKUP_BYTES),
                    .language = style.language,
                    .bold = style.bold,
                    .italic = style.italic,
                    .letterSpacing = toUnits(style.letterSpacing / style.size, -1, 2),
                    .wrapWidth =
                        style.wrapWidth ? toUnits(*style.wrapWidth / style.size, 0, 1e4) : NO_WRAP};
    if (const auto found = cache.find(request); found != cache.end()) {
        return found->second;
    }
    if (cache.size() >= MAX_CACHED_TEXTS) {
        // This frees the layouts of earlier results too, which is why a returned reference lasts
        // no longer than the next call.
        cache.clear();
    }
    ShapedText shaped = measured(layOut(request));
    return cache.emplace(std::move(request), std::move(shaped)).first->second;
}

GObjectPtr<PangoLayout> TextShaper::layOut(const Request& request) const {
    const MarkedText marked = parseMarkup(request.html);
    GObjectPtr<PangoLayout> layout(pango_layout_new(context.get()));
    // The length of -1 reads up to the first zero byte, and the parser lets none into the text.
    pango_layout_set_text(layout.get(), marked.text.c_str(), -1);
    pango_layout_set_width(layout.get(), request.wrapWidth);
    // A word wider than the line is broken between characters, without a hyphen because of the
    // attribute below.
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);

    PangoAttrList* attributes = pango_attr_list_new();
    for (PangoAttribute* attribute :
         {pango_attr_family_new(families(request.language).c_str()),
          pango_attr_size_new_absolute(pango_units_from_double(SIZE)),
          pango_attr_weight_new(request.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL),
          pango_attr_style_new(request.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL),
          pango_attr_language_new(pango_language_from_string(request.language.c_str())),
          pango_attr_insert_hyphens_new(FALSE)}) {
        // The list takes ownership of the attribute. One just created covers the whole text.
        pango_attr_list_insert(attributes, attribute);
    }
    if (request.letterSpacing != 0) {
        pango_attr_list_insert(attributes, pango_attr_letter_spacing_new(request.letterSpacing));
    }
    for (const auto& span : marked.spans) {
        // Replaces the colour on its range, so order matters: red on bytes 0 to 10 and then blue
        // on 3 to 5 leaves red on both sides of the blue.
        pango_attr_list_change(attributes, colorAttribute(span));
    }
    pango_layout_set_attributes(layout.get(), attributes);
    // The layout holds its own reference to the list.
    pango_attr_list_unref(attributes);
    return layout;
}

} // namespace desktop

#ifdef __SANITIZE_ADDRESS__
/// Fontconfig loses a few bytes, once, as it reads its configuration.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif
