/*
 * Lays the text out in the font's own units, and scales it by zoom() when measuring and painting.
 * A change of colour or position therefore needs no new layout.
 */
#include "engine/text/TextField.h"

#include <cmath>

namespace engine {

TextField::TextField(std::shared_ptr<const BitmapFont> font) : font(std::move(font)) {
    if (this->font) {
        fontSize = this->font->size();
    }
}

TextMetrics TextField::measure() const {
    // layout() uses the font and divides by the zoom, so it must not be reached while zoom() is 0.
    if (zoom() <= 0) {
        return {};
    }
    const TextMetrics& own = layout().metrics;
    return {own.width * zoom(), own.height * zoom(), own.missingGlyphs};
}

void TextField::paintContent(DrawList& list, const PaintState& state) const {
    if (zoom() <= 0) {
        return;
    }
    const Rect bounds = textBounds();
    const Transform toStage =
        state.transform * Transform{.a = zoom(), .d = zoom(), .tx = bounds.x, .ty = bounds.y};
    // The length of the transformed x axis, which gives the scale under rotation too.
    const double screenZoom = std::hypot(toStage.a, toStage.b) * state.pixelScale;

    PaintState glyphState = state;
    for (const auto& [glyph, pen] : layout().glyphs) {
        if (!glyph->region.empty()) {
            glyphState.transform = toStage * Transform{.tx = pen.x, .ty = pen.y};
            list.add(glyphState, font->texture(*glyph, screenZoom), color);
        }
    }
}

double TextField::zoom() const {
    return font && fontSize > 0 ? fontSize / font->size() : 0;
}

const GlyphLayout& TextField::layout() const {
    GlyphLayout::Options options{.align = align, .leading = leading / zoom(), .kerning = kerning};
    if (wordWrap && boxWidth) {
        // With a font of size 12 shown at 24, a box of 200 wraps at 100.
        options.wrapWidth = *boxWidth / zoom();
    }
    if (text != laidOutText || options != laidOutOptions) {
        laidOut = layOutGlyphs(*font, text, options);
        laidOutText = text;
        laidOutOptions = options;
    }
    return laidOut;
}

} // namespace engine
