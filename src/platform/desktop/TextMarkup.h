#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

/// No more of a text than this is looked at.
constexpr std::size_t MAX_MARKUP_BYTES = 65536;

/// A text with its markup read.
struct MarkedText {
    /// A range of bytes in a colour of its own.
    struct Span {
        std::size_t start = 0;
        std::size_t end = 0;
        std::uint32_t color = 0;
    };

    /// Valid UTF-8, with no control character but the line feed.
    std::string text;
    /// An inner span comes after the one around it.
    std::vector<Span> spans;
};

/// Reads `<font color='#rrggbb'>`, `<br>` and character references; anything else is text. What
/// lies beyond the first few thousand characters is left out.
MarkedText parseMarkup(std::string_view html);

} // namespace desktop
