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
};

} // namespace engine
