#pragma once

#include "engine/display/DisplayObject.h"
#include "platform/DeviceFont.h"

namespace engine {

using platform::TextAlign;
using platform::TextMetrics;

/// What the two kinds of text share: lines of one size and colour, aligned in a box. Text that is
/// larger than its box is not cut. It is laid out when it is measured or painted, and only after a
/// change. It takes no touches.
class TextView : public DisplayObject {
public:
    TextView() { touchable = false; }

    std::string text;
    double fontSize = 12;
    Color color = 0xFFFFFF;
    TextAlign align = TextAlign::Left;
    /// Extra space between lines.
    double leading = 0;
    /// Without them the box is as wide, or as high, as the text.
    std::optional<double> boxWidth;
    std::optional<double> boxHeight;
    /// Breaks lines to fit `boxWidth`.
    bool wordWrap = false;
    /// Otherwise the text starts at the top of the box.
    bool centerVertically = false;

    virtual TextMetrics measure() const = 0;
    /// Where the text itself lies, in this object's coordinates.
    Rect textBounds() const;

    /// The box.
    Rect localBounds() const override;
};

} // namespace engine
