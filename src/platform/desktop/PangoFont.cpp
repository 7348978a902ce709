#include "platform/desktop/PangoFont.h"

#include "platform/desktop/Lettering.h"
#include "platform/desktop/TextShaper.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

// In ems. Noto's own line is 1.36 and more, to make room for every script's tallest stack of
// accents; ours lets those reach outside.
constexpr double LINE_HEIGHT = 1.16;
constexpr double BASELINE = 0.92;

constexpr double SMALLEST_SIZE = 0.1;
constexpr double LARGEST_SIZE = 1024;

bool isUsable(double size) {
    return size >= SMALLEST_SIZE && size <= LARGEST_SIZE;
}

/// From one baseline to the next.
double linePitch(const platform::TextStyle& style) {
    return std::max(0.0, LINE_HEIGHT * style.size + style.leading);
}

/// HarfBuzz frees its tables as the process exits, before a static font is destroyed. A thread's
/// own objects go earlier still, so one of those sees the start-up out.
void awaitBeforeExit(std::shared_future<void> work) {
    struct Waiter {
        ~Waiter() { std::ranges::for_each(pending, &std::shared_future<void>::wait); }

        std::vector<std::shared_future<void>> pending;
    };
    thread_local Waiter waiter;
    waiter.pending.push_back(std::move(work));
}

} // namespace

PangoFont::PangoFont()
    : startUp(std::async(std::launch::async, [this] {
          readyShaper = std::make_unique<TextShaper>();
          readyShaper->shape("Tidewell", {.bold = true});
      })) {
    awaitBeforeExit(startUp);
}

PangoFont::~PangoFont() {
    startUp.wait();
}

platform::TextMetrics PangoFont::measure(const std::string& html,
                                         const platform::TextStyle& style) {
    if (!isUsable(style.size)) {
        return {};
    }
    const ShapedText& shaped = shaper().shape(html, style);
    const auto breaks = static_cast<double>(shaped.lines.size() - 1);
    return {.width = shaped.width * style.size / TextShaper::SIZE,
            .height = LINE_HEIGHT * style.size + breaks * linePitch(style),
            .missingGlyphs = shaped.missingGlyphs};
}

platform::RenderedText PangoFont::render(const std::string& html, const platform::TextStyle& style,
                                         double scale) {
    if (!isUsable(style.size) || !isUsable(style.size * scale)) {
        return {};
    }
    const ShapedText& shaped = shaper().shape(html, style);
    const double zoom = style.size * scale / TextShaper::SIZE;
    double baseline = BASELINE * style.size;

    Lettering lettering(zoom, style.color);
    for (const auto& line : shaped.lines) {
        const double indent = platform::alignedOffset(style.align, shaped.width - line.width);
        // On a whole pixel, or the hinting would be lost.
        lettering.addLine(*line.glyphs, indent * zoom, std::round(baseline * scale));
        baseline += linePitch(style);
    }
    return lettering.paint(style.glow);
}

TextShaper& PangoFont::shaper() {
    startUp.get();
    return *readyShaper;
}

} // namespace desktop
