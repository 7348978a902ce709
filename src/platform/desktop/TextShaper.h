#pragma once

#include "platform/DeviceFont.h"

#include <pango/pango.h>

#include <map>
#include <memory>
#include <vector>

namespace desktop {

struct GObjectRelease {
    void operator()(void* object) const { g_object_unref(object); }
};

template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectRelease>;

/// A text as lines of glyphs, at `TextShaper::SIZE`.
struct ShapedText {
    struct Line {
        const PangoLayoutLine* glyphs = nullptr;
        double width = 0;
    };

    GObjectPtr<PangoLayout> layout;
    std::vector<Line> lines;
    double width = 0;
    int missingGlyphs = 0;
};

/// Picks fonts and glyphs and breaks lines. Everything is shaped at one size and scaled by the
/// caller: so measures do not depend on the screen, the fonts are looked up once and not for every
/// size, and a text that is being shrunk to fit is shaped only once.
class TextShaper {
public:
    static constexpr double SIZE = 32;

    TextShaper();

    /// Valid until the next call. The style's size must be positive.
    const ShapedText& shape(const std::string& html, const platform::TextStyle& style);

private:
    /// All that the result depends on. Lengths are Pango's units.
    struct Request {
        std::string html;
        std::string language;
        bool bold = false;
        bool italic = false;
        int letterSpacing = 0;
        int wrapWidth = 0;

        auto operator<=>(const Request&) const = default;
    };

    GObjectPtr<PangoLayout> layOut(const Request& request) const;

    GObjectPtr<PangoFontMap> fonts;
    GObjectPtr<PangoContext> context;
    std::map<Request, ShapedText> cache;
};

} // namespace desktop
