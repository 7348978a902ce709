/*
 * Has the platform's font measure and draw the text, and keeps both results until something
 * changes. Painting asks for the bounds first, which measures, and a changed text or style found
 * there marks the rendering as stale. The text is then rendered again, as it also is when the
 * screen's scale changes.
 */
#include "engine/text/DeviceText.h"

#include "engine/Engine.h"
#include "engine/render/Picture.h"

namespace engine {

TextMetrics DeviceText::measure() const {
    if (platform::TextStyle now = style();
        !metrics || text != measuredText || now != measuredStyle) {
        metrics = Engine::current().platform().font.measure(text, now);
        measuredText = text;
        measuredStyle = std::move(now);
        renderedScale = 0;
    }
    return *metrics;
}

void DeviceText::paintContent(DrawList& list, const PaintState& state) const {
    const Rect bounds = textBounds();
    // A text that is out of sight is not rendered. Its ink stays within an em of its bounds.
    const Rect reach{bounds.x - fontSize, bounds.y - fontSize, bounds.width + 2 * fontSize,
                     bounds.height + 2 * fontSize};
    if (text.empty() || !state.shows(reach)) {
        return;
    }
    if (renderedScale != state.pixelScale) {
        render(state.pixelScale);
    }
    PaintState placed = state;
    placed.transform = state.transform * Transform{.tx = bounds.x, .ty = bounds.y};
    list.add(placed, rendered);
}

// What measuring and rendering depend on besides the text and the scale. A new property has to be
// included here, or changing it would leave the old result on show.
platform::TextStyle DeviceText::style() const {
    return {.size = fontSize,
            .color = color,
            .bold = bold,
            .italic = italic,
            .align = align,
            .leading = leading,
            .letterSpacing = letterSpacing,
            .wrapWidth = wordWrap ? boxWidth : std::nullopt,
            .glow = glow,
            .language = language};
}

void DeviceText::render(double scale) const {
    // Holds copies of the text, style and scale, so that the picture can draw the same pixels
    // again even after this object has changed.
    const auto draw = [&font = Engine::current().platform().font, html = text, look = style(),
                       scale] { return font.render(html, look, scale); };
    auto [bitmap, left, top] = draw();
    const int width = bitmap.width;
    const int height = bitmap.height;
    auto picture = std::make_shared<Picture>([draw] { return draw().bitmap; }, Picture::Kind::Label,
                                             std::move(bitmap));
    rendered = wholeTexture(std::move(picture), width, height, scale);
    // From device to logical pixels: 3 at scale 2 becomes 1.5.
    rendered.trimmed.x = left / scale;
    rendered.trimmed.y = top / scale;
    renderedScale = scale;
}

} // namespace engine
