/*
 * Breaks a text into lines, then places their glyphs. It takes two passes, because aligning a line
 * needs the width of the widest one: the first cuts lines off each paragraph, the second shifts
 * them sideways and down.
 */
#include "engine/text/GlyphLayout.h"

#include "base/Unicode.h"

#include <algorithm>

namespace engine {

namespace {

struct Line {
    std::vector<GlyphLayout::Placed> glyphs;
    double width = 0;
    int missingGlyphs = 0;
};

/// Sets as much of a paragraph as fits on a line, and takes that off its front. A word is broken
/// only when it is longer than the line.
Line takeLine(const BitmapFont& font, std::u32string_view& rest,
              const GlyphLayout::Options& options) {
    Line line;
    Line upToLastSpace;
    std::size_t afterLastSpace = 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (options.wrapWidth && rest[i] == U' ') {
            // Kept without the space itself. With glyphs 10 wide and a limit of 50, "abc defg"
            // overflows at the e, so the line ends as "abc", 30 wide, and the next one starts at
            // the d.
            upToLastSpace = line;
            afterLastSpace = i + 1;
        }
        const BitmapFont::Glyph* glyph = font.glyph(rest[i]);
        if (glyph == nullptr) {
            ++line.missingGlyphs;
            continue;
        }
        const double pen =
            line.width + (options.kerning && i > 0 ? font.kerning(rest[i - 1], rest[i]) : 0);
        // The first character is set even if it is too wide, so that each line takes something off
        // and the caller's loop ends.
        if (options.wrapWidth && i > 0 && pen + glyph->advance > *options.wrapWidth) {
            rest.remove_prefix(afterLastSpace > 0 ? afterLastSpace : i);
            return afterLastSpace > 0 ? upToLastSpace : line;
        }
        line.glyphs.push_back({glyph, {pen, 0}});
        line.width = pen + glyph->advance;
    }
    rest = {};
    return line;
}

} // namespace

GlyphLayout layOutGlyphs(const BitmapFont& font, std::string_view text,
                         const GlyphLayout::Options& options) {
    GlyphLayout layout;
    if (text.empty()) {
        return layout;
    }
    std::vector<Line> lines;
    for (const std::string_view paragraph : base::split(text, '\n')) {
        const std::u32string characters = base::toCodePoints(paragraph);
        std::u32string_view rest = characters;
        // An empty paragraph still makes one line, and so keeps its height.
        do {
            lines.push_back(takeLine(font, rest, options));
            layout.metrics.width = std::max(layout.metrics.width, lines.back().width);
        } while (!rest.empty());
    }

    double top = 0;
    for (const Line& line : lines) {
        const double indent = alignedOffset(options.align, layout.metrics.width - line.width);
        for (const auto& [glyph, pen] : line.glyphs) {
            layout.glyphs.push_back({glyph, {indent + pen.x, top}});
        }
        layout.metrics.missingGlyphs += line.missingGlyphs;
        // No leading below the last line: three lines of 20 with a leading of 5 start at 0, 25 and
        // 50, and end at 70.
        layout.metrics.height = top + font.lineHeight();
        top += std::max(0.0, font.lineHeight() + options.leading);
    }
    return layout;
}

} // namespace engine
