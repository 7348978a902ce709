// The text markup of the device font, and the layout of the text that it leaves in a bitmap font:
// the first byte chooses how it is laid out, the rest is the text.

#include "Fuzz.h"
#include "base/Unicode.h"
#include "engine/text/GlyphLayout.h"
#include "platform/desktop/TextMarkup.h"

#include <array>
#include <cmath>

namespace {

/// Printable ASCII in glyphs of varied widths, with some kerning; the rest is missing.
const engine::BitmapFont& font() {
    // Built at the first call and kept, so inputs do not pay for the font again.
    static const engine::BitmapFont made = [] {
        engine::BitmapFont::Face face{
            .size = 20, .lineHeight = 24, .pictureWidth = 256, .pictureHeight = 256};
        for (char32_t character = U' '; character < 0x7F; ++character) {
            // Widths run from 4 to 10: 'A' is 65, 65 % 7 is 2, so it is 6 wide and advances by 7.
            // Varied widths keep a mix-up of glyphs from going unnoticed in the line widths.
            const double width = 4 + static_cast<double>(character % 7);
            face.glyphs[character] = {
                .region = {0, 0, width, 20}, .area = {0, 2, width, 18}, .advance = width + 1};
        }
        face.kerning[{U'A', U'V'}] = -2;
        face.kerning[{U'T', U'o'}] = -1.5;
        // The picture is an empty bitmap, since this target places glyphs and draws none.
        return engine::BitmapFont(face, [] { return base::Bitmap(); });
    }();
    return made;
}

constexpr auto ALIGNS = std::to_array<platform::TextAlign>(
    {platform::TextAlign::Left, platform::TextAlign::Center, platform::TextAlign::Right});

// Checks what the markup parser leaves: text that survives a trip through code points unchanged,
// with no control character below the space except the line feed, so a tab fails. Span positions
// are compared with the size in bytes, not in characters.
void expectPlain(const desktop::MarkedText& marked) {
    const std::u32string characters = base::toCodePoints(marked.text);
    fuzz::expect(base::toUtf8(characters) == marked.text, "the text is not UTF-8");
    for (const char32_t character : characters) {
        fuzz::expect(character == U'\n' || character >= U' ', "the text holds a control character");
    }
    for (const auto& span : marked.spans) {
        fuzz::expect(span.start <= marked.text.size() && span.start <= span.end,
                     "a span lies outside its text");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    // An empty input gives 0: left-aligned, leading 2, no wrapping, no kerning.
    const std::uint8_t choice = input.byte();
    const std::string_view text = input.rest();

    const desktop::MarkedText marked = desktop::parseMarkup(text);
    expectPlain(marked);

    // The bits overlap on purpose of no one option: 0x9B is 155, and 155 % 3 picks Right, bit 0x08
    // gives leading -4, bit 0x10 wraps at 0x9B & 0x70 = 16, and bit 0x80 turns kerning on. Wrap
    // widths can only be 16, 48, 80 or 112, never 0, because bit 0x10 is part of the mask.
    const engine::GlyphLayout::Options options{
        .align = ALIGNS[choice % ALIGNS.size()],
        .leading = (choice & 0x08U) != 0 ? -4.0 : 2.0,
        .wrapWidth = (choice & 0x10U) != 0 ? std::optional<double>(choice & 0x70U) : std::nullopt,
        .kerning = (choice & 0x80U) != 0};
    // The raw input is laid out as well, so the layout also meets bytes that the parser would have
    // removed or changed.
    for (const std::string_view laidOut : {std::string_view(marked.text), text}) {
        const engine::GlyphLayout layout = engine::layOutGlyphs(font(), laidOut, options);
        fuzz::expect(std::isfinite(layout.metrics.width) && std::isfinite(layout.metrics.height),
                     "the layout's size is not finite");
        for (const auto& placed : layout.glyphs) {
            fuzz::expect(placed.glyph != nullptr && std::isfinite(placed.pen.x) &&
                             std::isfinite(placed.pen.y),
                         "a glyph is placed nowhere");
        }
    }
    return 0;
}
