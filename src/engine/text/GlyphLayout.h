#pragma once

#include "engine/text/BitmapFont.h"
#include "platform/DeviceFont.h"

namespace engine {

/// A text set in a bitmap font, at the font's own size.
struct GlyphLayout {
    struct Options {
        platform::TextAlign align = platform::TextAlign::Left;
        double leading = 0;
        std::optional<double> wrapWidth;
        bool kerning = true;

        bool operator==(const Options&) const = default;
    };

    struct Placed {
        const BitmapFont::Glyph* glyph = nullptr;
        Point pen;
    };

    std::vector<Placed> glyphs;
    platform::TextMetrics metrics;
};

/// Characters that the font lacks are counted and left out. An empty text has no size.
GlyphLayout layOutGlyphs(const BitmapFont& font, std::string_view text,
                         const GlyphLayout::Options& options);

} // namespace engine
