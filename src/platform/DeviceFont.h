#pragma once

#include "base/Bitmap.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

enum class TextAlign { Left, Center, Right };

/// How much of the spare width goes to the left of what is aligned.
constexpr double alignedOffset(TextAlign align, double spare) {
    if (align == TextAlign::Left) {
        return 0;
    }
    return align == TextAlign::Center ? spare / 2 : spare;
}

/// An outline of soft, overlapping colour around the letters. Its figures are device pixels.
struct TextGlow {
    std::uint32_t color = 0;
    double blur = 0;
    double strength = 0;

    bool operator==(const TextGlow&) const = default;
};

/// Lengths are logical pixels.
struct TextStyle {
    double size = 12;
    std::uint32_t color = 0xFFFFFF;
    bool bold = false;
    bool italic = false;
    /// Of the lines against the longest of them.
    TextAlign align = TextAlign::Left;
    double leading = 0;
    double letterSpacing = 0;
    /// Lines are broken to fit this width; without it only where the text says so.
    std::optional<double> wrapWidth;
    std::optional<TextGlow> glow;
    /// A BCP 47 tag, which picks the glyph forms and the rules for breaking lines.
    std::string language = "en";

    bool operator==(const TextStyle&) const = default;
};

/// The box that a text's lines fill, in logical pixels, whatever the screen's resolution.
struct TextMetrics {
    double width = 0;
    double height = 0;
    int missingGlyphs = 0;
};

struct RenderedText {
    base::Bitmap bitmap;
    /// Where the bitmap's corner lies from the box's, in device pixels. Glow, accents and slant
    /// reach beyond the box.
    int left = 0;
    int top = 0;
};

/// The system's font, with shaping and fallback for every script. Texts may hold
/// `<font color='#rrggbb'>`, `<br>` and character references; any other markup shows as text.
class DeviceFont {
public:
    virtual ~DeviceFont() = default;

    virtual TextMetrics measure(const std::string& html, const TextStyle& style) = 0;
    /// At `scale` device pixels per logical pixel.
    virtual RenderedText render(const std::string& html, const TextStyle& style, double scale) = 0;
};

} // namespace platform
