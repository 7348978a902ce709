#pragma once

#include "engine/text/TextView.h"

namespace engine {

/// Text in the device's font, in any script, drawn at the screen's real resolution. `text` is
/// HTML, as far as `platform::DeviceFont` reads it.
class DeviceText : public TextView {
public:
    bool bold = false;
    bool italic = false;
    double letterSpacing = 0;
    std::optional<platform::TextGlow> glow;
    /// A BCP 47 tag.
    std::string language = "en";

    TextMetrics measure() const override;

protected:
    void paintContent(DrawList& list, const PaintState& state) const override;

private:
    platform::TextStyle style() const;
    void render(double scale) const;

    mutable std::optional<TextMetrics> metrics;
    mutable std::string measuredText;
    mutable platform::TextStyle measuredStyle;

    /// Its origin is the corner of the text's bounds.
    mutable Texture rendered;
    /// 0 while `rendered` is out of date.
    mutable double renderedScale = 0;
};

} // namespace engine
