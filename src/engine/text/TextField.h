#pragma once

#include "engine/text/GlyphLayout.h"
#include "engine/text/TextView.h"

namespace engine {

/// Text in a bitmap font: cheap to change every frame, but only for the glyphs that were baked.
class TextField : public TextView {
public:
    /// Starts at the font's own size. Without a font it shows nothing.
    explicit TextField(std::shared_ptr<const BitmapFont> font);

    bool kerning = true;

    TextMetrics measure() const override;

protected:
    void paintContent(DrawList& list, const PaintState& state) const override;

private:
    /// From the font's own size to `fontSize`.
    double zoom() const;
    const GlyphLayout& layout() const;

    std::shared_ptr<const BitmapFont> font;

    mutable GlyphLayout laidOut;
    mutable std::string laidOutText;
    mutable GlyphLayout::Options laidOutOptions;
};

} // namespace engine
